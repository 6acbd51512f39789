// People generation: the order of draws, the potential table, and the bounds of what comes out.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/world/draws.hpp"
#include "engine/world/people.hpp"

namespace quill {
namespace {

// Checks generated people by replaying the draws by hand on a second generator with the same
// start, then comparing both the people and the final generator states. A draw that is added,
// dropped or moved therefore shows up even if the values still look reasonable. Other tests pin
// one exact result, probe the grade limits, and sweep seeds, levels and prestige values to hold
// the output in bounds. The name and city tables are loaded on the first call and shared read-only
// by the tests.
const WorldTables& tables() {
  static const WorldTables t = load_name_tables();
  return t;
}

// Works on a copy, so the caller's generator stays where it is. Comparing the result with a used
// generator checks exactly how many steps were consumed.
Rng advanced(Rng rng, int steps) {
  for (int i = 0; i < steps; ++i) rng.next_u32();
  return rng;
}

// Compares exactly, coordinates included, because the same draws must give the same values. EXPECT
// rather than ASSERT lets one run show every field that differs.
void expect_same(const GeneratedPlayer& a, const GeneratedPlayer& b) {
  EXPECT_EQ(a.ratings, b.ratings);
  EXPECT_EQ(a.first_name, b.first_name);
  EXPECT_EQ(a.last_name, b.last_name);
  EXPECT_EQ(a.hand, b.hand);
  EXPECT_EQ(a.hometown, b.hometown);
  EXPECT_EQ(a.home_state, b.home_state);
  EXPECT_EQ(a.home_lat, b.home_lat);
  EXPECT_EQ(a.home_lon, b.home_lon);
  EXPECT_EQ(a.height, b.height);
  EXPECT_EQ(a.hs_class, b.hs_class);
  EXPECT_EQ(a.position, b.position);
  EXPECT_EQ(a.potential, b.potential);
}

// generate_player's draws, one by one, in their stated order.
GeneratedPlayer replay_player(Position position, double level, std::int32_t hs_class, const HometownPool& pool,
                              Rng& rng) {
  const WorldTables& t = tables();
  GeneratedPlayer p;
  p.first_name = pick_name(t.player_first_names, rng);
  p.last_name = pick_name(t.surnames, rng);
  // Drawn here but used only near the end. Moving the draw down to its use would shift the height,
  // hometown, potential and ratings.
  const double u_hand = rng.uniform();
  const double mean[] = {74, 76, 78, 80, 82};
  // Rounds first, then clamps. For example, position index 0 with a normal of 1.0 gives 74 + 1.6 =
  // 75.6, so 76.
  p.height = static_cast<std::int32_t>(
      std::clamp(std::round(mean[position_index(position)] + 1.6 * rng.normal()), 68.0, 88.0));
  const City& home = pick_hometown(t, pool, rng);
  p.hometown = home.city;
  p.home_state = home.state;
  p.home_lat = home.lat;
  p.home_lon = home.lon;
  // Takes one uniform, and it has to come before the ratings, which use up the rest of the
  // player's draws.
  p.potential = potential_from_draw(rng.uniform());
  p.ratings = position_profile(position, level, rng);
  // The bound is strict: a draw of exactly 0.11 is right-handed.
  p.hand = u_hand < 0.11 ? "L" : "R";
  p.position = position;
  p.hs_class = hs_class;
  return p;
}

TEST(PositionProfile, SixteenNormalsAndAPinnedResult) {
  Rng rng = rng_from_seed(1);
  const Rng start = rng;
  const Ratings r = position_profile(Position::SF, 50.0, rng);
  // A normal costs 12 steps, so 16 of them take 192, although only 14 ratings come out.
  EXPECT_EQ(rng, advanced(start, 16 * 12));
  // These values belong to seed 1, SF and level 50. A change to the draws or to the arithmetic of
  // the profile breaks them.
  const Ratings pinned = {570, 440, 557, 433, 500, 515, 426, 496, 435, 464, 531, 489, 625, 505};
  EXPECT_EQ(r, pinned);
}

// Both generators of a pair start from the same seed, so the level is the only difference. Equal
// ratings then mean that 3.0 was treated as 25.0, and 99.5 as 78.0.
TEST(PositionProfile, LevelIsClampedTo25Through78) {
  for (std::uint64_t seed = 0; seed < 50; ++seed) {
    for (Position p : kPositions) {
      Rng a = rng_from_seed(seed), b = a;
      EXPECT_EQ(position_profile(p, 3.0, a), position_profile(p, 25.0, b));
      Rng c = rng_from_seed(seed), d = c;
      EXPECT_EQ(position_profile(p, 99.5, c), position_profile(p, 78.0, d));
    }
  }
}

TEST(PositionProfile, OverallLandsNearTheLevel) {
  // Mid levels leave the passes room to work: the overall ends within a point of the level.
  for (std::uint64_t seed = 0; seed < 200; ++seed) {
    for (Position p : kPositions) {
      for (double level : {35.0, 50.0, 62.0}) {
        Rng rng = rng_from_seed(seed);
        const Ratings r = position_profile(p, level, rng);
        // Ratings run at ten times the level: level 50 aims at an overall of 500, and the
        // tolerance of 10 is one level point.
        EXPECT_NEAR(overall_rating(p, r), level * 10.0, 10.0) << position_name(p) << " " << level << " " << seed;
      }
    }
  }
}

TEST(PositionProfile, RatingsStayInBoundsAtAnyLevel) {
  for (std::uint64_t seed = 0; seed < 300; ++seed) {
    for (Position p : kPositions) {
      // Includes levels far outside the 25 to 78 clamp as well as both of its ends.
      for (double level : {-40.0, 20.0, 25.0, 50.0, 78.0, 80.0, 150.0}) {
        Rng rng = rng_from_seed(seed);
        for (std::int32_t v : position_profile(p, level, rng)) {
          ASSERT_GE(v, 200);
          ASSERT_LE(v, 800);
        }
      }
    }
  }
}

// A grade's range includes its lower end and excludes its upper one: 0.0199999 is still A plus,
// while 0.02 is already A.
TEST(Potential, GradeBounds) {
  struct Case {
    double u;
    Grade grade;
  };
  const Case cases[] = {
      {0.0, Grade::APlus},   {0.0199999, Grade::APlus}, {0.02, Grade::A},       {0.0499999, Grade::A},
      {0.05, Grade::AMinus}, {0.10, Grade::BPlus},      {0.18, Grade::B},       {0.30, Grade::BMinus},
      {0.44, Grade::CPlus},  {0.59, Grade::C},          {0.73, Grade::CMinus},  {0.84, Grade::DPlus},
      {0.92, Grade::D},      {0.9699999, Grade::D},     {0.97, Grade::DMinus},  {0.9999999, Grade::DMinus},
  };
  for (const Case& c : cases) EXPECT_EQ(potential_from_draw(c.u), c.grade) << c.u;
}

// The whole player costs 210 steps for every position: 18 before the ratings and 192 for them.
// Comparing fields alone would miss an extra draw at the very end, hence the check on the state.
TEST(GeneratePlayer, DrawOrderAndStepCount) {
  const WorldTables& t = tables();
  const HometownPool pool = local_hometown_pool(t.cities, 39.1836, -96.5717);
  for (std::uint64_t seed : {1u, 2u, 3u, 42u}) {
    for (Position position : kPositions) {
      Rng a = rng_from_seed(seed), b = a;
      // Kept because generate_player moves `a` forward.
      const Rng start = a;
      const GeneratedPlayer p = generate_player(t, position, 47.5, 2027, pool, a);
      expect_same(p, replay_player(position, 47.5, 2027, pool, b));
      // 2 names, hand, 12 for height, 2 for the hometown, potential, 16 normals of ratings.
      EXPECT_EQ(a, advanced(start, 2 + 1 + 12 + 2 + 1 + 16 * 12));
    }
  }
}

TEST(GeneratePlayer, BoundsAndShares) {
  const WorldTables& t = tables();
  Rng rng = rng_from_seed(7);
  int left = 0;
  const int n = 4000;
  for (int i = 0; i < n; ++i) {
    const Position position = kPositions[static_cast<std::size_t>(i) % kPositionCount];
    // Levels cycle through 20, 30 and so on to 80, passing both ends of the level clamp. Seven
    // levels against five positions means each pairing comes up once in every 35 players.
    const GeneratedPlayer p = generate_player(t, position, 20.0 + (i % 7) * 10.0, 2028, t.national, rng);
    ASSERT_GE(p.height, 68);
    ASSERT_LE(p.height, 88);
    for (std::int32_t v : p.ratings) {
      ASSERT_GE(v, 200);
      ASSERT_LE(v, 800);
    }
    ASSERT_TRUE(p.hand == "L" || p.hand == "R");
    left += p.hand == "L" ? 1 : 0;
    ASSERT_EQ(p.hs_class, 2028);
  }
  // Expects 440 left-handers, give or take 120. The standard deviation is about 20, so chance
  // alone would hardly fail this.
  EXPECT_NEAR(left, 0.11 * n, 0.03 * n);
}

TEST(GenerateCoach, HeadFirstAndDrawOrder) {
  const WorldTables& t = tables();
  Rng a = rng_from_seed(5), b = a;
  const auto staff = generate_coach(t, 60, a);
  // Prestige 60 gives a mean rating of 35 + 18 = 53.
  const double m = 35.0 + 0.3 * 60;
  for (std::size_t i = 0; i < staff.size(); ++i) {
    EXPECT_EQ(staff[i].role, i == 0 ? CoachRole::Head : CoachRole::Assistant);
    // Each coach draws first name, surname and then three ratings, so `b` must follow in just that
    // order.
    EXPECT_EQ(staff[i].first_name, pick_name(t.coach_first_names, b));
    EXPECT_EQ(staff[i].last_name, pick_name(t.surnames, b));
    // The order in this list matters, since each rating takes the next normal.
    for (std::uint8_t rating : {staff[i].recruiting, staff[i].scouting, staff[i].development})
      EXPECT_EQ(rating, std::clamp(std::round(m + 12.0 * b.normal()), 1.0, 99.0));
  }
  EXPECT_EQ(a, b);
}

TEST(GenerateCoach, RatingsStayWithin1To99) {
  const WorldTables& t = tables();
  // The extremes put the mean at -265 and 335, so the clamp has to do the work at both ends.
  for (std::int32_t prestige : {-1000, 0, 50, 99, 1000}) {
    // The offset keeps the seed positive for a prestige of -1000.
    Rng rng = rng_from_seed(static_cast<std::uint64_t>(prestige + 2000));
    for (int k = 0; k < 100; ++k)
      for (const GeneratedCoach& c : generate_coach(t, prestige, rng))
        for (int v : {int{c.recruiting}, int{c.scouting}, int{c.development}}) {
          ASSERT_GE(v, 1) << prestige;
          ASSERT_LE(v, 99) << prestige;
        }
  }
}

// The next player goes to the position with the lowest count, and a tie goes to the earlier
// position. From 3, 3, 2, 3, 2 that is SF, then C, and with all at 3 it is PG.
TEST(FillPlayers, PositionsByNeed) {
  struct Case {
    std::array<std::int32_t, kPositionCount> counts;
    std::size_t n;
    std::vector<Position> positions;
    std::array<std::int32_t, kPositionCount> after;
  };
  const Case cases[] = {
      {{3, 3, 2, 3, 2}, 3, {Position::SF, Position::C, Position::PG}, {4, 3, 3, 3, 3}},
      {{0, 0, 0, 0, 0}, 6, {Position::PG, Position::SG, Position::SF, Position::PF, Position::C, Position::PG},
       {2, 1, 1, 1, 1}},
      {{5, 5, 5, 5, 1}, 2, {Position::C, Position::C}, {5, 5, 5, 5, 3}},
      {{2, 2, 2, 2, 2}, 0, {}, {2, 2, 2, 2, 2}},
  };
  for (const Case& c : cases) {
    // fill_positions raises the counts in place, so it needs a copy of the constant case.
    auto counts = c.counts;
    EXPECT_EQ(fill_positions(counts, c.n), c.positions);
    EXPECT_EQ(counts, c.after);
  }
}

TEST(FillPlayers, LevelDrawnBeforeEachPlayer) {
  const WorldTables& t = tables();
  std::array<std::int32_t, kPositionCount> counts = {3, 3, 2, 3, 2};
  Rng a = rng_from_seed(11), b = a;
  const auto players = generate_fill_players(t, counts, 3, 70, 35.9940, -78.8986, 2027, a);
  EXPECT_EQ(counts, (std::array<std::int32_t, kPositionCount>{4, 3, 3, 3, 3}));
  ASSERT_EQ(players.size(), 3u);
  const HometownPool pool = local_hometown_pool(t.cities, 35.9940, -78.8986);
  const Position expected[] = {Position::SF, Position::C, Position::PG};
  for (std::size_t i = 0; i < 3; ++i) {
    // Prestige 70 gives 5.6 + 34 = 39.6 before the spread. This normal precedes the player's own
    // draws, and choosing the positions costs none.
    const double level = 70 * 0.08 + 34.0 + 4.0 * b.normal();
    expect_same(players[i], replay_player(expected[i], level, 2027, pool, b));
  }
  EXPECT_EQ(a, b);
}

}  // namespace
}  // namespace quill
