#include "engine/league/schedule.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "engine/geo.hpp"
#include "tests/league/league_fixture.hpp"

namespace quill {
namespace {

using testing::league_365;
using testing::league_8;
using testing::make_league;

TEST(Schedule, WeekdayNames) {
  struct Case {
    std::int32_t day;
    const char* want;
  } cases[] = {{0, "Mon"}, {1, "Tue"}, {5, "Sat"}, {6, "Sun"}, {7, "Mon"}, {17, "Thu"}, {18, "Fri"},
               {20, "Sun"}, {-1, "Sun"}, {-7, "Mon"}, {-8, "Sun"}, {103, "Sat"}};
  for (const auto& c : cases) EXPECT_EQ(weekday_name(c.day), c.want) << c.day;
}

// A week's days run from its first up to the next week's first, as week_of_day counts them, for
// weeks before the season and for the widest week an argument can name.
TEST(Schedule, WeekDays) {
  const struct {
    std::int32_t week;
    std::int64_t first, end;
  } cases[] = {{1, 0, 7},   {2, 7, 14}, {15, 98, 105}, {0, -7, 0}, {-1, -14, -7},
               {INT32_MAX, 7 * (std::int64_t{INT32_MAX} - 1), 7 * std::int64_t{INT32_MAX}},
               {INT32_MIN, 7 * (std::int64_t{INT32_MIN} - 1), 7 * std::int64_t{INT32_MIN}}};
  for (const auto& c : cases) {
    const WeekDays d = week_days(c.week);
    EXPECT_EQ(d.first, c.first) << c.week;
    EXPECT_EQ(d.end, c.end) << c.week;
    if (d.first >= INT32_MIN && d.end - 1 <= INT32_MAX) {
      EXPECT_EQ(week_of_day(static_cast<std::int32_t>(d.first)), c.week);
      EXPECT_EQ(week_of_day(static_cast<std::int32_t>(d.end - 1)), c.week);
    }
  }
}

std::vector<std::uint32_t> days_of(const std::vector<GameSlot>& slots, bool conference) {
  std::vector<std::uint32_t> d;
  for (const auto& s : slots)
    if (s.conference == conference) d.push_back(s.day);
  return d;
}

TEST(Schedule, SeasonSlots) {
  const std::vector<std::uint32_t> conference{36, 40, 43, 47, 50, 54, 57, 61, 64, 68,
                                              71, 75, 78, 82, 85, 89, 92, 96, 99, 103};
  EXPECT_EQ(days_of(season_slots(false), false), (std::vector<std::uint32_t>{1, 5, 8, 12, 15, 19, 22, 26, 29, 33}));
  EXPECT_EQ(days_of(season_slots(true), false), (std::vector<std::uint32_t>{1, 5, 8, 12, 22, 26, 29, 33}));
  EXPECT_EQ(days_of(season_slots(false), true), conference);
  EXPECT_EQ(days_of(season_slots(true), true), conference);
}

// Four members: seats 0 1 2 3, rotating 3 into seat 1 after each round.
TEST(RoundRobin, FourMembersWorked) {
  using G = RoundGame;
  const std::vector<std::vector<G>> want{
      {{0, 3}, {2, 1}}, {{2, 0}, {3, 1}}, {{0, 1}, {3, 2}},  // first leg
      {{3, 0}, {1, 2}}, {{0, 2}, {1, 3}}, {{1, 0}, {2, 3}},  // second leg, homes exchanged
  };
  EXPECT_EQ(round_robin_rounds(4), want);
}

TEST(RoundRobin, BothLegsMeetEveryPairOnceAtEachHome) {
  for (std::size_t k = 2; k <= 17; ++k) {
    const auto rounds = round_robin_rounds(k);
    const std::size_t s = k + k % 2;
    ASSERT_EQ(rounds.size(), 2 * (s - 1)) << k;
    std::map<std::pair<std::size_t, std::size_t>, int> hosted;
    for (const auto& round : rounds) {
      EXPECT_EQ(round.size(), k / 2) << k;
      std::set<std::size_t> seen;
      for (const auto& g : round) {
        EXPECT_TRUE(seen.insert(g.home).second && seen.insert(g.away).second) << "twice in a round, k=" << k;
        ++hosted[{g.home, g.away}];
      }
    }
    for (std::size_t a = 0; a < k; ++a)
      for (std::size_t b = 0; b < k; ++b)
        if (a != b) { EXPECT_EQ((hosted[{a, b}]), 1) << k << ": " << a << " hosts " << b; }
  }
  EXPECT_TRUE(round_robin_rounds(1).empty());
  EXPECT_TRUE(round_robin_rounds(0).empty());
}

TEST(RoundRobin, RoundsPlayed) {
  struct Case {
    std::size_t members;
    std::uint32_t games;
    std::size_t want;
  } cases[] = {
      {10, 20, 18},          // both legs
      {12, 20, 20},          // first leg and 9 of the second
      {9, 12, 14},           // round(12 / (8/9)) = round(13.5)
      {8, 20, 14},           // both legs
      {3, 1, 2},             // round(1.5)
      {5, 20, 10},           // limited by the round list
      {16, 25, 20},          // limited by the conference slots
      {1, 20, 0},            // no conference
      {4, 0, 0},
      {4, 0xffffffffu, 0},   // reads as negative
      {15, 18, 19},          // round(19.29)
  };
  for (const auto& c : cases) EXPECT_EQ(conference_rounds(c.members, c.games), c.want) << c.members << "/" << c.games;
}

struct Check {
  std::map<std::int64_t, std::int64_t> conference_of;
  std::map<std::int64_t, std::size_t> size_of;  // by conference
};

Check index(const std::vector<ScheduleProgram>& programs) {
  Check c;
  for (const auto& p : programs) {
    c.conference_of[p.id] = p.conference_id;
    ++c.size_of[p.conference_id];
  }
  return c;
}

// The invariants every generated season keeps.
void expect_sound_season(const std::vector<ScheduleProgram>& programs, std::uint32_t conference_games, bool holiday,
                         const std::vector<ScheduledGame>& games) {
  const Check ix = index(programs);
  const auto slots = season_slots(holiday);
  std::set<std::uint32_t> slot_days, conf_days;
  for (const auto& s : slots) (s.conference ? conf_days : slot_days).insert(s.day);
  for (auto d : conf_days) slot_days.insert(d);
  const std::set<std::uint32_t> holiday_days{17, 18, 20};

  // Sorted by day, then home id.
  for (std::size_t i = 1; i < games.size(); ++i) {
    const auto& a = games[i - 1];
    const auto& b = games[i];
    ASSERT_TRUE(a.day < b.day || (a.day == b.day && a.home_id <= b.home_id)) << i;
  }

  std::map<std::uint32_t, std::set<std::int64_t>> playing;  // day -> programs
  std::map<std::pair<std::int64_t, std::int64_t>, int> conf_hosted;
  std::map<std::int64_t, std::set<std::uint32_t>> conf_days_of;  // conference -> days with its games
  std::map<std::int64_t, int> conf_games_of, holiday_games_of;
  for (const auto& g : games) {
    ASSERT_NE(g.home_id, g.away_id);
    ASSERT_TRUE(playing[g.day].insert(g.home_id).second) << g.home_id << " twice on day " << g.day;
    ASSERT_TRUE(playing[g.day].insert(g.away_id).second) << g.away_id << " twice on day " << g.day;
    if (holiday && holiday_days.count(g.day)) {
      EXPECT_TRUE(g.neutral && !g.conference);
      ++holiday_games_of[g.home_id];
      ++holiday_games_of[g.away_id];
      continue;
    }
    EXPECT_TRUE(slot_days.count(g.day)) << "no slot on day " << g.day;
    EXPECT_FALSE(g.neutral);
    if (g.conference) {
      EXPECT_TRUE(conf_days.count(g.day)) << g.day;
      ASSERT_EQ(ix.conference_of.at(g.home_id), ix.conference_of.at(g.away_id));
      ++conf_hosted[{g.home_id, g.away_id}];
      conf_days_of[ix.conference_of.at(g.home_id)].insert(g.day);
      ++conf_games_of[g.home_id];
      ++conf_games_of[g.away_id];
    }
  }

  // Every slot: at most one program has no game.
  for (auto d : slot_days) EXPECT_LE(programs.size() - playing[d].size(), 1u) << "day " << d;

  // Conference round robins: the last R conference days, balanced homes, every pair met.
  const std::vector<std::uint32_t> conf_list(conf_days.begin(), conf_days.end());
  for (const auto& [conference, k] : ix.size_of) {
    const std::size_t rounds = conference_rounds(k, conference_games);
    const std::set<std::uint32_t> want(conf_list.end() - static_cast<std::ptrdiff_t>(rounds), conf_list.end());
    EXPECT_EQ(conf_days_of[conference], want) << "conference " << conference;
    const std::size_t s = k + k % 2;
    std::vector<std::int64_t> members;
    for (const auto& p : programs)
      if (p.conference_id == conference) members.push_back(p.id);
    for (auto a : members) {
      if (k % 2 == 0) { EXPECT_EQ(conf_games_of[a], static_cast<int>(rounds)) << a; }
      if (rounds == 2 * (s - 1)) { EXPECT_EQ(conf_games_of[a], static_cast<int>(2 * (k - 1))) << a; }
      for (auto b : members) {
        if (a >= b) continue;
        const int ab = conf_hosted[{a, b}], ba = conf_hosted[{b, a}];
        EXPECT_LE(ab, 1);
        EXPECT_LE(ba, 1);
        if (rounds == 2 * (s - 1)) { EXPECT_TRUE(ab == 1 && ba == 1) << a << " v " << b; }
        if (rounds >= s - 1) { EXPECT_GE(ab + ba, 1) << a << " v " << b; }
      }
    }
  }

  // Holiday events: three games each for all but the n mod 4 lowest keys, in groups of four.
  if (holiday) {
    std::size_t in_events = 0;
    for (const auto& [id, n] : holiday_games_of) {
      EXPECT_EQ(n, 3) << id;
      ++in_events;
    }
    EXPECT_EQ(in_events, programs.size() - programs.size() % 4);
    EXPECT_EQ(playing.count(15), 0u);
    EXPECT_EQ(playing.count(19), 0u);
  }
}

TEST(Schedule, SeasonsAreSound) {
  struct Case {
    const char* what;
    std::vector<ScheduleProgram> programs;
    std::uint32_t conference_games;
    bool holiday;
  } cases[] = {
      {"365 programs, holiday events", league_365(), 18, true},
      {"365 programs, 20 conference games", league_365(), 20, false},
      {"365 programs, 12 conference games", league_365(), 12, true},
      {"smallest league", league_8(), 20, false},
      {"smallest league, holiday events", league_8(), 14, true},
      {"30 programs, holiday events", make_league({5, 6, 9, 10}), 16, true},
      {"512 programs", testing::league_of(512), 18, true},
      {"conferences of one", make_league({1, 1, 1, 2, 3}), 20, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Rng rng = rng_from_seed(finish_key(2027));
    const auto games = generate_schedule(c.programs, c.conference_games, c.holiday, rng);
    ASSERT_FALSE(games.empty());
    expect_sound_season(c.programs, c.conference_games, c.holiday, games);
  }
}

// The schedule computes each pair's distance once; that equals the distance of both ordered
// pairs only while the distance is bit-for-bit symmetric.
TEST(Schedule, DistanceIsExactlySymmetric) {
  const auto programs = testing::league_of(512);
  for (const auto& a : programs)
    for (const auto& b : programs)
      ASSERT_EQ(distance_miles(a.lat, a.lon, b.lat, b.lon), distance_miles(b.lat, b.lon, a.lat, a.lon)) << a.id << " " << b.id;
}

TEST(Schedule, SameGeneratorStateSameSchedule) {
  const auto programs = league_365();
  Rng a = rng_from_seed(finish_key(99)), b = rng_from_seed(finish_key(99)), c = rng_from_seed(finish_key(100));
  const auto first = generate_schedule(programs, 18, true, a);
  const auto second = generate_schedule(programs, 18, true, b);
  EXPECT_EQ(first, second);
  EXPECT_EQ(a, b);
  EXPECT_NE(first, generate_schedule(programs, 18, true, c));
}

TEST(Schedule, EmptyLeague) {
  Rng rng = rng_from_seed(1);
  const Rng before = rng;
  EXPECT_TRUE(generate_schedule({}, 20, false, rng).empty());
  EXPECT_EQ(rng, before);
}

// The smallest league is one conference of eight: 14 rounds in conference slots 6-19, and the
// six open conference days before them filled with non-conference games between members.
TEST(Schedule, EightProgramConferenceLeavesEarlySlotsOpen) {
  const auto programs = league_8();
  Rng rng = rng_from_seed(finish_key(5));
  const auto games = generate_schedule(programs, 20, false, rng);
  std::map<std::uint32_t, std::pair<int, int>> by_day;  // conference, non-conference
  for (const auto& g : games) (g.conference ? by_day[g.day].first : by_day[g.day].second) += 1;
  for (std::uint32_t d : {36u, 40u, 43u, 47u, 50u, 54u}) EXPECT_EQ(by_day[d], std::make_pair(0, 4)) << d;
  for (std::uint32_t d : {57u, 61u, 64u, 68u, 71u, 75u, 78u, 82u, 85u, 89u, 92u, 96u, 99u, 103u})
    EXPECT_EQ(by_day[d], std::make_pair(4, 0)) << d;
  EXPECT_EQ(games.size(), 30u * 4u);
}

// A five-member conference sits one member out of each round; that member finds a
// non-conference opponent the same day.
TEST(Schedule, ByeMemberPlaysOutsideTheConference) {
  const auto programs = make_league({5, 8, 9});
  Rng rng = rng_from_seed(finish_key(8));
  const auto games = generate_schedule(programs, 20, false, rng);
  std::map<std::uint32_t, std::set<std::int64_t>> conf_players, others;
  for (const auto& g : games) {
    if (g.home_id > 5 && g.away_id > 5) continue;
    for (auto id : {g.home_id, g.away_id})
      if (id <= 5) (g.conference ? conf_players : others)[g.day].insert(id);
  }
  ASSERT_EQ(conf_players.size(), 10u);
  for (const auto& [day, ids] : conf_players) {
    EXPECT_EQ(ids.size(), 4u) << day;
    ASSERT_EQ(others[day].size(), 1u) << day;
    EXPECT_EQ(ids.count(*others[day].begin()), 0u);
  }
}

// Without conference games an odd league leaves exactly one program out of every slot.
TEST(Schedule, OddFreeListLeavesOneOut) {
  const auto programs = testing::league_of(365);
  Rng rng = rng_from_seed(finish_key(4));
  const auto games = generate_schedule(programs, 0, false, rng);
  std::map<std::uint32_t, std::size_t> per_day;
  for (const auto& g : games) {
    EXPECT_FALSE(g.conference);
    ++per_day[g.day];
  }
  ASSERT_EQ(per_day.size(), 30u);
  for (const auto& [day, n] : per_day) EXPECT_EQ(n, 182u) << day;
}

// Two programs alone in their conferences: the draws of every slot are exactly one shuffle of
// two, one uniform draw for the single candidate and one for an open home side. Replaying
// them pins the order of draws and the home rule.
TEST(Schedule, DrawOrderAndHomeRule) {
  struct Case {
    std::int64_t prestige1, prestige2;
    double x1, x2;  // chance the picker hosts, when it is program 1 / program 2
    bool holiday;
  } cases[] = {
      {90, 50, 0.85, 0.15, false},  // limited to 0.85 / 0.15
      {60, 55, 0.55, 0.45, false},
      {50, 50, 0.5, 0.5, true},
  };
  for (const auto& c : cases) {
    const std::vector<ScheduleProgram> programs{{1, 10, 40, -90, c.prestige1}, {2, 20, 41, -91, c.prestige2}};
    Rng rng = rng_from_seed(finish_key(77));
    Rng replay = rng;
    const auto games = generate_schedule(programs, 20, c.holiday, rng);

    if (c.holiday) (void)replay.normal(), (void)replay.normal();
    std::vector<ScheduledGame> want;
    std::int64_t hosted[2] = {0, 0};
    int forced = 0;
    for (const auto& slot : season_slots(c.holiday)) {
      std::vector<std::uint64_t> order{0, 1};
      replay.shuffle(order);
      (void)replay.uniform();  // the single candidate's score
      const std::size_t p = order[1], q = order[0];
      const std::int64_t d = hosted[p] - hosted[q];
      bool p_hosts;
      if (d >= 2 || d <= -2) {
        p_hosts = d <= -2;
        ++forced;
      } else {
        p_hosts = (p == 0 ? c.x1 : c.x2) > replay.uniform();
      }
      const std::size_t host = p_hosts ? p : q;
      ++hosted[host];
      want.push_back(ScheduledGame{static_cast<std::int64_t>(host + 1), static_cast<std::int64_t>(2 - host), slot.day,
                                   false, false});
    }
    EXPECT_EQ(games, want);
    EXPECT_EQ(rng, replay);
    if (c.prestige1 == 90) { EXPECT_GT(forced, 0) << "the home-count rule never decided"; }
  }
}

// The same pairing preferences at work in a whole league: with conference games off, a
// program meets near programs, and rarely one of its own conference.
TEST(Schedule, NonConferenceGamesPreferNearNewOpponents) {
  const auto programs = league_365();
  Rng rng = rng_from_seed(finish_key(12));
  const auto games = generate_schedule(programs, 20, false, rng);
  std::set<std::pair<std::int64_t, std::int64_t>> met;
  std::size_t repeats = 0, non_conference = 0;
  for (const auto& g : games) {
    if (g.conference) continue;
    ++non_conference;
    if (!met.insert({std::min(g.home_id, g.away_id), std::max(g.home_id, g.away_id)}).second) ++repeats;
  }
  EXPECT_GT(non_conference, 1000u);
  EXPECT_LT(repeats, non_conference / 20);
}

}  // namespace
}  // namespace quill
