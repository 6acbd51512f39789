// Interest terms on small fixtures worked by hand, and the matrix as their wrapping sum.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/recruiting/interest.hpp"
#include "engine/recruiting/rounding.hpp"

namespace quill {
namespace {

// The id is a placeholder: tests that tell recruits apart by id, as affinity and pitch gains do,
// overwrite it. Location needs just the coordinates and the state.
BoardRecruit recruit_at(double lat, double lon, std::string state) {
  BoardRecruit r;
  r.id = 1;
  r.home_lat = lat;
  r.home_lon = lon;
  r.home_state = std::move(state);
  return r;
}

// Roster, prestige and locker room keep their defaults until a test sets them, so a program
// straight from here has an empty depth list at each position.
BoardProgram program_at(double lat, double lon, std::string state) {
  BoardProgram p;
  p.id = 1;
  p.lat = lat;
  p.lon = lon;
  p.state = std::move(state);
  return p;
}

// The distance part is 30 at the same place, 25 at about 69 miles and 0 from coast to coast.
// Matching states add 5 at any of these distances, so two "NY" labels still score 5 across the
// country. The text alone decides the bonus; the coordinates are not checked against it.
TEST(Interest, LocationByDistanceWithTheSameStateBonus) {
  struct Case {
    double rlat, rlon;
    const char* rstate;
    double plat, plon;
    const char* pstate;
    std::int32_t term;
  };
  const Case cases[] = {
      {40.0, -90.0, "IL", 40.0, -90.0, "IL", 35},     // same place, same state
      {40.0, -90.0, "IN", 40.0, -90.0, "IL", 30},     // same place, another state
      {40.0, -90.0, "il", 40.0, -90.0, "IL", 30},     // states compare as exact text
      {40.0, -90.0, "IL", 41.0, -90.0, "IL", 30},     // one degree of latitude, about 69 miles
      {40.0, -90.0, "IN", 41.0, -90.0, "IL", 25},
      {34.0, -118.0, "CA", 40.7, -74.0, "NY", 0},    // coast to coast, about 2,435 miles
      {34.0, -118.0, "NY", 40.7, -74.0, "NY", 5},
      {0.0, 0.0, "XX", 0.0, 180.0, "YY", 0},          // the far side of the earth
  };
  for (const Case& c : cases) {
    EXPECT_EQ(location_term(recruit_at(c.rlat, c.rlon, c.rstate), program_at(c.plat, c.plon, c.pstate)), c.term)
        << c.rlat << "," << c.rlon << " to " << c.plat << "," << c.plon;
  }
}

// The term is prestige times a weight that depends on the stars, rounded to a whole number. A
// negative prestige is not raised to 0 first: -10 gives -4.
TEST(Interest, PrestigeByStars) {
  struct Case {
    std::int64_t prestige;
    std::uint8_t stars;
    std::int32_t term;
  };
  // 50 x 0.55 is 27.500000000000004; 70 x 0.65 is 45.5 and rounds away from zero.
  const Case cases[] = {{50, 3, 28}, {70, 4, 46}, {60, 3, 33}, {0, 5, 0}, {99, 5, 74}, {99, 1, 35}, {-10, 1, -4}};
  for (const Case& c : cases) EXPECT_EQ(prestige_term(c.prestige, c.stars), c.term) << c.prestige << " " << +c.stars;
}

// The results fit 25 halved once for each rostered player at or above the recruit's overall, then
// rounded: 25, 12.5 to 13, 6.25 to 6, 3.125 to 3, 1.5625 to 2, 0.78 to 1, and 0 from six players
// on. An equal overall counts as ahead of him, which is why 70 against a 70 gives 13 and not 25.
TEST(Interest, PlayingTimeByDepth) {
  struct Case {
    std::vector<std::int32_t> overalls;  // highest first
    std::int32_t overall;
    std::int32_t term;
  };
  const Case cases[] = {
      {{}, 50, 25},
      {{70, 65, 60}, 65, 6},   // two at or above him
      {{70, 65, 60}, 71, 25},  // nobody
      {{70, 65, 60}, 70, 13},
      {{70, 65, 60}, 20, 3},
      {{80, 80, 80, 80}, 50, 2},
      {{80, 80, 80, 80, 80}, 50, 1},
      {{80, 80, 80, 80, 80, 80}, 50, 0},
      {{80, 80, 80, 80, 80, 80, 80, 80}, 50, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(playing_time_term(c.overalls, c.overall), c.term) << c.overall;
}

// The arguments of affinity are the seed, the recruit id and the program id, in that order. Its
// values are pinned as literals, so a change to how they are mixed shows up here even though the
// matrix tests call the same function on both sides. The locker room gives 3 a level and stops at
// 15 from level 5, up to the largest level a byte can hold.
TEST(Interest, AffinityAndLockerRoom) {
  EXPECT_EQ(affinity_term(0, 1, 1), 1);
  EXPECT_EQ(affinity_term(1, 100, 5), 0);
  EXPECT_EQ(affinity_term(7, 3, 2), 9);
  const std::pair<std::uint8_t, std::int32_t> locker[] = {{0, 0}, {1, 3}, {4, 12}, {5, 15}, {9, 15}, {255, 15}};
  for (const auto& [level, term] : locker) EXPECT_EQ(locker_room_term(level), term) << +level;
}

// Halves go away from zero on both sides, so -2.5 becomes -3. Converting an out-of-range or NaN
// double straight to an integer is undefined in C++, so these inputs need results of their own:
// the nearest limit or 0. A count cannot be negative, hence 0 for -3.0.
TEST(Interest, RoundingSaturatesAndNanGivesZero) {
  EXPECT_EQ(round_i32(2.5), 3);
  EXPECT_EQ(round_i32(-2.5), -3);
  EXPECT_EQ(round_i32(std::nan("")), 0);
  EXPECT_EQ(round_i32(1e12), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(round_i32(-1e12), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(ceil_count(-3.0), 0u);
  EXPECT_EQ(ceil_count(std::nan("")), 0u);
  EXPECT_EQ(ceil_count(4.2), 5u);
}

TEST(Interest, TheMatrixSumsTheTermsAndThePitchGains) {
  BoardRecruit r = recruit_at(40.0, -90.0, "IL");
  r.id = 3;
  r.stars = 3;
  r.overall = 65;
  r.position = Position::SF;
  BoardProgram a = program_at(40.0, -90.0, "IL");
  a.id = 2;
  a.prestige = 50;
  // Two of these three are at or above the recruit's 65, which gives the 6 in the expected sum.
  // The list has to stay highest first.
  a.roster_overalls[position_index(Position::SF)] = {70, 65, 60};
  a.locker_room_level = 9;
  BoardProgram b = program_at(40.0, -90.0, "IN");
  b.id = 4;
  // The largest prestige drives one term to the 32-bit maximum, so adding the other terms must
  // overflow.
  b.prestige = std::numeric_limits<std::int64_t>::max();
  // The copy differs from the first recruit by id alone, so its row can differ just in affinity
  // and pitch gains.
  BoardRecruit other = r;
  other.id = 5;
  const std::vector<BoardRecruit> recruits = {r, other};
  const std::vector<BoardProgram> programs = {a, b};
  // Keys are recruit id, then program id. Recruit 9 is not in this class, so his 1000 must not
  // reach any cell.
  const PitchGains gains = {{{3, 2}, 40}, {{3, 4}, 10}, {{9, 2}, 1000}};
  const InterestMatrix m = compute_interest(recruits, programs, 7, gains);
  ASSERT_EQ(m.size(), 2u);
  ASSERT_EQ(m[0].size(), 2u);
  // 35 location + 28 prestige + 6 playing time + 9 affinity + 15 locker room + 40 pitched.
  EXPECT_EQ(m[0][0], 35 + 28 + 6 + affinity_term(7, 3, 2) + 15 + 40);
  // With this value fixed, the cell above comes to 35 + 28 + 6 + 9 + 15 + 40 = 133.
  EXPECT_EQ(affinity_term(7, 3, 2), 9);
  // The prestige term saturates; the sum wraps.
  const std::int32_t huge = prestige_term(b.prestige, 3);
  EXPECT_EQ(huge, std::numeric_limits<std::int32_t>::max());
  // The sum is done unsigned because signed overflow is undefined. The 30 is the same place in
  // another state, the 25 an empty depth list and the 10 the pitch gain; program 4 has no locker
  // room part.
  const std::uint32_t wrapped = static_cast<std::uint32_t>(30) + static_cast<std::uint32_t>(huge) + 25u +
                                static_cast<std::uint32_t>(affinity_term(7, 3, 4)) + 10u;
  EXPECT_EQ(m[0][1], static_cast<std::int32_t>(wrapped));
  EXPECT_EQ(m[1][0], 35 + 28 + 6 + affinity_term(7, 5, 2) + 15) << "no gain for a recruit nobody pitched";
  EXPECT_EQ(compute_interest(recruits, programs, 7, gains), m);
  // No recruits means no rows at all, while no programs still leaves one empty row per recruit.
  EXPECT_TRUE(compute_interest({}, programs, 7, gains).empty());
  EXPECT_TRUE(compute_interest(recruits, {}, 7, gains)[0].empty());
}

// Every cell is the wrapping sum of the term functions, however the matrix got there: recruits
// sharing a hometown, star ratings beyond five, roster lists long enough to zero the playing
// time, programs out of id order, gains for programs not on the board, and a second class that
// differs from the first by one home only.
TEST(Interest, EveryCellIsTheSumOfItsTermsWhateverTheClassBefore) {
  std::vector<BoardRecruit> recruits;
  for (std::int64_t id = 1; id <= 9; ++id) {
    // The remainder by 3 gives three pairs of coordinates, while the state follows odd and even
    // ids. Recruits 10 and 40 thus share a spot but not a state, and a location term shared by
    // coordinates alone would get the bonus wrong.
    BoardRecruit r = recruit_at(30.0 + static_cast<double>(id % 3), -95.0 + static_cast<double>(id % 3) * 4.0,
                                id % 2 == 0 ? "TX" : "OK");
    r.id = id * 10;
    r.stars = static_cast<std::uint8_t>(id % 8);
    r.overall = 40 + static_cast<std::int32_t>(id) * 4;
    r.position = kPositions[static_cast<std::size_t>(id) % 5];
    recruits.push_back(r);
  }
  std::vector<BoardProgram> programs;
  for (std::int64_t id = 1; id <= 6; ++id) {
    BoardProgram p = program_at(29.0 + static_cast<double>(id), -100.0 + static_cast<double>(id) * 3.0,
                                id % 2 == 0 ? "TX" : "KS");
    p.id = id;
    p.prestige = 10 * id;
    p.locker_room_level = static_cast<std::uint8_t>(id);
    // Lists run from 12 to 72 players, from 99 downwards, so they are already in the highest-first
    // order the playing-time term expects.
    for (std::int32_t n = 0; n < static_cast<std::int32_t>(id) * 12; ++n)
      p.roster_overalls[static_cast<std::size_t>(id) % 5].push_back(99 - n);
    programs.push_back(p);
  }
  const PitchGains gains = {{{10, 2}, 7}, {{10, 5}, -3}, {{10, 8}, 50}, {{30, 1}, 12}, {{30, 6}, 4}, {{90, 3}, 1}};
  // Works each cell again from the public term functions, with rows and columns taken by place in
  // the vectors and gains looked up by id.
  auto expect_terms = [&](const std::vector<BoardRecruit>& rs, const std::vector<BoardProgram>& ps, const char* what) {
    const InterestMatrix m = compute_interest(rs, ps, 99, gains);
    for (std::size_t r = 0; r < rs.size(); ++r) {
      for (std::size_t p = 0; p < ps.size(); ++p) {
        std::uint32_t v = static_cast<std::uint32_t>(location_term(rs[r], ps[p]));
        v += static_cast<std::uint32_t>(prestige_term(ps[p].prestige, rs[r].stars));
        v += static_cast<std::uint32_t>(
            playing_time_term(ps[p].roster_overalls[position_index(rs[r].position)], rs[r].overall));
        v += static_cast<std::uint32_t>(affinity_term(99, rs[r].id, ps[p].id));
        v += static_cast<std::uint32_t>(locker_room_term(ps[p].locker_room_level));
        // A pair without an entry adds nothing. A negative gain still works in unsigned
        // arithmetic: adding -3 modulo 2^32 takes 3 away.
        if (const auto g = gains.find({rs[r].id, ps[p].id}); g != gains.end()) v += static_cast<std::uint32_t>(g->second);
        EXPECT_EQ(m[r][p], static_cast<std::int32_t>(v)) << what << " recruit " << rs[r].id << " program " << ps[p].id;
      }
    }
  };
  expect_terms(recruits, programs, "first");
  std::vector<BoardRecruit> moved = recruits;
  // This is recruit 50, moved from latitude 32 to 35 with his id and the class size unchanged.
  // Location terms carried over from the previous call on those grounds would be wrong in his row.
  moved[4].home_lat += 3.0;
  expect_terms(moved, programs, "one home moved");
  std::vector<BoardProgram> shuffled = programs;
  // Columns follow the order of the vector, so program 5 now fills the first one and program 1 the
  // fifth.
  std::swap(shuffled[0], shuffled[4]);
  expect_terms(moved, shuffled, "programs out of id order");
  // Going back to the first class shows that nothing from the moved home or the swapped programs
  // lingers.
  expect_terms(recruits, programs, "the first class again");
}

// The rows are the runner's jobs: a class of several jobs' worth of recruits, its jobs run in
// the reverse order, gives the matrix worked row after row; its location terms are worked out
// first by those jobs (hometowns shared by many recruits among them), then kept.
TEST(Interest, RowsWorkedAsJobsInAnyOrderGiveTheSameMatrix) {
  std::vector<BoardRecruit> recruits;
  // Eleven latitudes and seven longitudes give 77 spots for 300 recruits, so each spot is shared
  // by three or four of them, again with mixed states.
  for (std::int64_t id = 1; id <= 300; ++id) {
    BoardRecruit r = recruit_at(28.0 + static_cast<double>(id % 11), -99.0 + static_cast<double>(id % 7),
                                id % 3 == 0 ? "TX" : "OK");
    r.id = id;
    r.stars = static_cast<std::uint8_t>(id % 6);
    r.overall = 40 + static_cast<std::int32_t>(id % 50);
    r.position = kPositions[static_cast<std::size_t>(id) % 5];
    recruits.push_back(r);
  }
  std::vector<BoardProgram> programs;
  for (std::int64_t id = 1; id <= 7; ++id) {
    BoardProgram p = program_at(30.0 + static_cast<double>(id), -97.0 + static_cast<double>(id), "TX");
    p.id = id;
    p.prestige = 9 * id;
    for (std::int32_t n = 0; n < static_cast<std::int32_t>(id) * 3; ++n)
      p.roster_overalls[static_cast<std::size_t>(id) % 5].push_back(90 - 2 * n);
    programs.push_back(p);
  }
  const PitchGains gains = {{{3, 2}, 40}, {{150, 7}, -5}, {{299, 1}, 9}};
  std::size_t jobs = 0;
  // Runs the jobs one after another on the calling thread, last index first, so a job that relied
  // on an earlier one having finished would give a different matrix. Testing the index before
  // lowering it lets the unsigned loop end at 0 and do nothing for a count of 0.
  const JobRunner backwards = [&jobs](std::size_t count, const Job& job) {
    jobs = count;
    for (std::size_t i = count; i-- > 0;) job(i);
  };
  // This call comes before the one with the default runner, so the reversed jobs meet this class
  // first and cannot lean on results from a run in the usual order.
  const InterestMatrix by_jobs = compute_interest(recruits, programs, 5, gains, backwards);
  EXPECT_GT(jobs, 1u) << "the class fills several jobs";
  EXPECT_EQ(compute_interest(recruits, programs, 5, gains), by_jobs);
  // A step of 37 samples nine rows, recruits 1, 38 and so on to 297. They tie the matrix to the
  // term functions, since the comparison above shows just that both runs agree.
  for (std::size_t r = 0; r < recruits.size(); r += 37) {
    for (std::size_t p = 0; p < programs.size(); ++p) {
      std::uint32_t v = static_cast<std::uint32_t>(location_term(recruits[r], programs[p]));
      v += static_cast<std::uint32_t>(prestige_term(programs[p].prestige, recruits[r].stars));
      v += static_cast<std::uint32_t>(playing_time_term(
          programs[p].roster_overalls[position_index(recruits[r].position)], recruits[r].overall));
      v += static_cast<std::uint32_t>(affinity_term(5, recruits[r].id, programs[p].id));
      v += static_cast<std::uint32_t>(locker_room_term(programs[p].locker_room_level));
      if (const auto g = gains.find({recruits[r].id, programs[p].id}); g != gains.end())
        v += static_cast<std::uint32_t>(g->second);
      EXPECT_EQ(by_jobs[r][p], static_cast<std::int32_t>(v)) << "recruit " << recruits[r].id << " program " << p;
    }
  }
}

}  // namespace
}  // namespace quill
