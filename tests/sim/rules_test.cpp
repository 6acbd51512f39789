// The rules of time, fatigue, substitutions, late-game calls and rebounds, each pinned to the
// figures the game is built on.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/sim/clock.hpp"
#include "engine/sim/fouls.hpp"
#include "engine/sim/game.hpp"
#include "engine/sim/game_loop.hpp"
#include "engine/sim/possession.hpp"
#include "engine/sim/rebounds.hpp"
#include "engine/sim/setup.hpp"
#include "engine/sim/shot_selection.hpp"
#include "engine/sim/shots.hpp"
#include "engine/sim/subs.hpp"
#include "tests/sim/fixtures.hpp"

namespace quill {
namespace {

// Ten players rated 50 throughout, 78 inches tall.
Side flat_side(std::int64_t first_id) {
  // Ids run upward from first_id, as in the average side it starts from; only ratings and height
  // are flattened. With every rating equal, a chance worked out from two such sides differs
  // between cases only through their strategies.
  Side s = test::average_side(first_id);
  for (Player& p : s.players) {
    p.ratings.fill(50.0);
    p.height = 78;
  }
  return s;
}

// Fixture for the tests below. Team 0 is the away side with ids from 1, team 1 the home side with
// ids from 101, so a player's index is the id less 1 or less 101. The state is built from the two
// sides by start(), so a change to away, home or rng counts only after another start(), and that
// call throws away whatever was set on s directly. Googletest makes a new fixture for each test,
// so nothing carries over between them.
struct Game : ::testing::Test {
  Side away = test::average_side(1);
  Side home = test::average_side(101);
  Rng rng = rng_from_seed(7);
  SimState s;
  void start() { s = new_game_state(away, home, false, rng); }
  void SetUp() override { start(); }
};

// ---------------------------------------------------------------------------------------------
// Running time

struct DrainCase {
  const char* name;
  Tempo tempo;
  Defense defense;
  double stamina;
  double seconds;
  // Energy lost from a full 100, not the energy left.
  double drain;
};

// The base drain is 2.6 a minute, so 1200 seconds cost 52. Stamina shifts that by 0.035 a minute
// for each point away from 50: at 80 the rate is 2.6 - 1.05 = 1.55, or 15.5 over ten minutes, and
// at 20 it is 3.65, or 36.5. Tempo and defense then multiply the result; the Zone and Grind rows
// show no extra cost for either.
TEST_F(Game, RunningTimeDrainsThePlayersOnTheFloor) {
  const DrainCase cases[] = {
      {"stamina 50, normal, man", Tempo::Normal, Defense::Man, 50, 1200, 52.0},
      {"run and press", Tempo::Run, Defense::Press, 50, 1200, 52.0 * 1.2 * 1.12},
      {"fast and trap", Tempo::Fast, Defense::Trap, 50, 600, 26.0 * 1.1 * 1.05},
      {"stamina 80", Tempo::Normal, Defense::Zone, 80, 600, 15.5},
      {"stamina 20", Tempo::Grind, Defense::Man, 20, 600, 36.5},
  };
  for (const DrainCase& c : cases) {
    // The side is edited before start(), since the new state takes its stamina and strategy from
    // there.
    away.players[0].ratings[rating::stamina] = c.stamina;
    away.strategy.tempo = c.tempo;
    away.strategy.defense = c.defense;
    start();
    s.period = 3;  // no media marks in the way
    // Twenty minutes on the clock, so that the longest case runs in full and is not cut short at
    // zero.
    s.clock = 1200.0;
    run_clock(s, c.seconds);
    EXPECT_NEAR(100.0 - s.teams[0].energy[0], c.drain, 1e-9) << c.name;
    EXPECT_DOUBLE_EQ(s.teams[0].lines[0].sec, c.seconds) << c.name;
    // Indexed by player and then by slot: starter 0 stands in slot 0, so the whole stretch belongs
    // there.
    EXPECT_DOUBLE_EQ(s.teams[0].slot_seconds[0][0], c.seconds) << c.name;
  }
}

// Bench players gain 5 energy a minute, up to a ceiling of 100. Six minutes take 60 to 90, while
// 80 would reach 110 and is held at 100.
TEST_F(Game, TheBenchRestsAndTheClockStopsAtZero) {
  s.teams[0].energy[5] = 60.0;
  s.teams[0].energy[6] = 80.0;
  s.clock = 400.0;
  run_clock(s, 360.0);
  EXPECT_DOUBLE_EQ(s.teams[0].energy[5], 90.0);
  EXPECT_DOUBLE_EQ(s.teams[0].energy[6], 100.0);
  EXPECT_DOUBLE_EQ(s.teams[0].lines[5].sec, 0.0);

  // More seconds than are left: stops at 0:00 and counts only the seconds run.
  run_clock(s, 100.0);
  // Only 40 of the 100 seconds asked for were left, so the starter's total is 360 + 40 = 400.
  EXPECT_EQ(s.clock, 0.0);
  EXPECT_DOUBLE_EQ(s.teams[0].lines[0].sec, 400.0);
  // The drain formula again, over the 400 seconds really played: 2.6 a minute less 0.035 for each
  // rating point above 50. Charging for the seconds asked for, 460, would fail here.
  EXPECT_NEAR(100.0 - s.teams[0].energy[0], 2.6 * 400.0 / 60.0 - 0.035 * (away.players[0].ratings[13] - 50) * 400.0 / 60.0,
              1e-9);
  // With the clock already at zero, a further call must not add playing time.
  run_clock(s, 50.0);
  EXPECT_DOUBLE_EQ(s.teams[0].lines[0].sec, 400.0);

  // Not a number: the whole clock.
  s.clock = 30.0;
  // A NaN compares false with everything, so the order of the comparisons in a clamp decides what
  // comes out of it. This pins the outcome to running the clock out.
  run_clock(s, std::nan(""));
  EXPECT_EQ(s.clock, 0.0);
  // Negative: nothing.
  s.clock = 30.0;
  run_clock(s, -5.0);
  EXPECT_EQ(s.clock, 30.0);
}

// Passing a mark only raises media_due and the count of marks; the timeout itself waits for the
// next dead ball. From 970 to 700 the clock passes 960 and 720, so the count goes up by two while
// a single timeout falls due.
TEST_F(Game, MediaMarksAndTheirTimeouts) {
  s.clock = 970.0;
  run_clock(s, 270.0);  // past 16:00 and 12:00 in one stretch
  EXPECT_TRUE(s.media_due);
  EXPECT_EQ(s.media_timeouts, 2u);
  const double before = s.teams[1].energy[0];
  dead_ball(s);
  // The second dead ball shows that the first one used up the due timeout: the play count stays at
  // one, and so does the rest of 3 energy checked below.
  dead_ball(s);
  std::size_t media = 0;
  for (const Play& p : s.plays) media += p.kind == PlayKind::MediaTimeout;
  EXPECT_EQ(media, 1u) << "two marks, one media timeout";
  EXPECT_DOUBLE_EQ(s.teams[1].energy[0], std::min(100.0, before + 3.0));
  run_clock(s, 200.0);  // 700 -> 500: not yet 8:00
  EXPECT_FALSE(s.media_due);
  // This lands exactly on 480, so reaching a mark counts as passing it.
  run_clock(s, 20.0);
  EXPECT_TRUE(s.media_due);
  EXPECT_EQ(s.media_timeouts, 3u);

  // A team timeout takes the place of the due media timeout.
  const std::size_t plays = s.plays.size();
  call_timeout(s, 0);
  ASSERT_GT(s.plays.size(), plays);
  EXPECT_EQ(s.plays[plays].kind, PlayKind::Timeout);
  // Substitutions may follow the timeout, but a MediaTimeout play here would mean that the
  // stoppage was taken twice.
  for (std::size_t i = plays + 1; i < s.plays.size(); ++i) EXPECT_EQ(s.plays[i].kind, PlayKind::Sub);
  EXPECT_FALSE(s.media_due);

  // Never in an overtime.
  s.period = 3;
  s.media_timeouts = 4;
  s.clock = 300.0;
  // Runs from 5:00 down to 0:01 without a media timeout falling due.
  run_clock(s, 299.0);
  EXPECT_FALSE(s.media_due);
}

// ---------------------------------------------------------------------------------------------
// Substitutions

std::size_t sub_plays(const SimState& s, std::size_t from) {
  // Counts from a given index, so a caller can look at just the plays added after some point.
  std::size_t n = 0;
  for (std::size_t i = from; i < s.plays.size(); ++i) n += s.plays[i].kind == PlayKind::Sub;
  return n;
}

TEST_F(Game, FreshStartersStayAndSlotChangesMakeNoPlays) {
  dead_ball(s);
  EXPECT_EQ(sub_plays(s, 0), 0u);
  EXPECT_EQ(s.teams[0].lineup, (std::array<std::size_t, 5>{0, 1, 2, 3, 4}));
  // The lineup maps slots to player indexes. Swapping the first two changes who stands where but
  // leaves the same five on the floor, so there is nobody to announce.
  apply_lineup(s, 0, {1, 0, 2, 3, 4});
  EXPECT_EQ(sub_plays(s, 0), 0u);
}

TEST_F(Game, TwoSubstitutionsPairInSlotOrder) {
  // Slots 1 and 4 change hands. Index 6 (id 107) comes in for index 1 (id 102), then index 8 (id
  // 109) for index 4 (id 105). In a Sub play, player is the one coming in and other the one going
  // out.
  apply_lineup(s, 1, {0, 6, 2, 3, 8});
  ASSERT_EQ(sub_plays(s, 0), 2u);
  EXPECT_EQ(s.plays[0].player, 107);
  EXPECT_EQ(s.plays[0].other, 102);
  EXPECT_EQ(s.plays[1].player, 109);
  EXPECT_EQ(s.plays[1].other, 105);
  EXPECT_EQ(s.plays[0].team, 1);
}

// A lead of 25 with 4:50 left in the second half. The lineup wanted is read from staff_lineup, so
// the test looks at the choice itself without making substitutions.
TEST_F(Game, GarbageTimeSeatsThePlannedStarters) {
  s.period = 2;
  s.clock = 290.0;
  s.teams[0].points = 80;
  s.teams[1].points = 55;
  const auto five = staff_lineup(s, 0);
  // Only the bench (planned for 20, 14, 9, 5 and 2 minutes) ranks above the 24-minute players.
  for (std::size_t idx : five) EXPECT_GE(idx, 5u);
  // The rule sits on the side, so it needs a new start(), which also wipes the period, clock and
  // score. They are set again to the same values, leaving the rule as the only difference.
  away.strategy.rules.garbage = Garbage::Never;
  start();
  s.period = 2;
  s.clock = 290.0;
  s.teams[0].points = 80;
  s.teams[1].points = 55;
  const auto kept = staff_lineup(s, 0);
  // Indexes below 5 are the starters, and all five must be kept.
  EXPECT_EQ(std::count_if(kept.begin(), kept.end(), [](std::size_t i) { return i < 5; }), 5);
}

// Up 2 with 3:20 left, the best five play even with a starter on four fouls, one short of the five
// that put a player out. At 15:00 in the same half, with score and fouls unchanged, that starter
// sits, so the clock alone turns the choice.
TEST_F(Game, CloseLateGamePlaysTheBestDespiteFouls) {
  s.period = 2;
  s.clock = 200.0;
  s.teams[0].points = 60;
  s.teams[1].points = 58;
  s.teams[0].fouls[0] = 4;
  for (auto& line : s.teams[0].lines) line.sec = 2000.0;  // minutes no longer matter
  const auto five = staff_lineup(s, 0);
  EXPECT_EQ(std::count(five.begin(), five.end(), 0u), 1) << "four fouls, still on the floor";
  // Earlier in the half the same player sits with four fouls.
  s.clock = 900.0;
  const auto earlier = staff_lineup(s, 0);
  EXPECT_EQ(std::count(earlier.begin(), earlier.end(), 0u), 0);
}

TEST_F(Game, AllButFourFouledOutStillFieldsFive) {
  // Indexes 0 to 5 are out on five fouls, which leaves 6 to 9: one player too few for a lineup.
  for (std::size_t i = 0; i < 6; ++i) s.teams[0].fouls[i] = 5;
  const auto five = staff_lineup(s, 0);
  // Sorting puts any duplicates side by side for adjacent_find. It also puts the one fouled-out
  // player first, as those indexes lie below 6, so the rest can be compared with 6, 7, 8 and 9.
  std::array<std::size_t, 5> sorted = five;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "five different players";
  // The four still eligible, and one who fouled out.
  EXPECT_EQ(std::count_if(sorted.begin(), sorted.end(), [](std::size_t i) { return i < 6; }), 1);
  EXPECT_EQ(std::vector<std::size_t>(sorted.begin() + 1, sorted.end()), (std::vector<std::size_t>{6, 7, 8, 9}));
}

// With auto_subs off, the user's own team keeps its lineup however tired it is, and only the
// disqualified player is replaced, in his own slot.
TEST_F(Game, UserWithoutAutoSubsOnlyReplacesFouledOutPlayers) {
  s.user = 0;
  s.auto_subs = false;
  for (double& e : s.teams[0].energy) e = 5.0;  // exhausted, and still they play
  // A fully rested guard on the bench is the tempting wrong answer: he must neither relieve a
  // tired starter nor take the open PF slot ahead of a better fit.
  s.teams[0].energy[5] = 100.0;
  s.teams[0].fouls[3] = 5;  // the PF starter
  dead_ball(s);
  const auto& lineup = s.teams[0].lineup;
  EXPECT_EQ(lineup[0], 0u);
  EXPECT_EQ(lineup[1], 1u);
  EXPECT_EQ(lineup[2], 2u);
  EXPECT_EQ(lineup[4], 4u);
  EXPECT_EQ(lineup[3], 8u) << "the bench PF fits the PF slot best";
}

// ---------------------------------------------------------------------------------------------
// The computer coaches

struct CallCase {
  const char* name;
  std::uint8_t period;
  double clock;
  int margin;  // the deciding side's points minus the other's
  // Cast to Protect in the offense cases and to Chase in the defense cases, so the same number
  // means a different setting in each table.
  std::uint8_t rule;
  PlayCall call;
};

// The rows come in pairs on either side of a limit. A lead is held earlier or later by the protect
// setting: at 200 seconds early holds and normal does not. The call for a three needs a deficit of
// 3 to 9 and at most 45 seconds, so down 5 at 46 seconds stays normal.
TEST_F(Game, LateGameOffenseCalls) {
  const CallCase cases[] = {
      {"leading by 1, 200 s, protect early: hold", 2, 200, 1, 0, PlayCall::Hold},
      {"leading by 1, 200 s, protect normal: no", 2, 200, 1, 1, PlayCall::Normal},
      {"leading, 150 s, protect normal", 2, 150, 4, 1, PlayCall::Hold},
      {"leading, 36 s, protect attack", 2, 36, 4, 2, PlayCall::Normal},
      {"down 3, 45 s: three", 2, 45, -3, 1, PlayCall::Three},
      {"down 9, 30 s: three", 2, 30, -9, 1, PlayCall::Three},
      {"down 10: normal", 2, 30, -10, 1, PlayCall::Normal},
      {"down 2: normal", 2, 30, -2, 1, PlayCall::Normal},
      {"down 5, 46 s: normal", 2, 46, -5, 1, PlayCall::Normal},
      {"first half never", 1, 10, 5, 0, PlayCall::Normal},
      {"overtime holds", 3, 30, 2, 1, PlayCall::Hold},
  };
  for (const CallCase& c : cases) {
    s.period = c.period;
    s.clock = c.clock;
    // The margin is added to 50 before the cast to unsigned, so a side that trails still has a
    // positive score: down 10 gives 40.
    s.teams[0].points = static_cast<std::uint32_t>(50 + c.margin);
    s.teams[1].points = 50;
    s.teams[0].strategy.rules.protect = static_cast<Protect>(c.rule);
    EXPECT_EQ(computer_offense_call(s, 0), c.call) << c.name;
  }
}

// Here the home side decides, so the margin goes on team 1. The chase setting fixes the largest
// deficit worth fouling for: 12 for early, 10 for normal and 8 for late, with the row one point
// beyond each staying normal. Very little time rules fouling out as well, as 2.5 seconds shows.
TEST_F(Game, LateGameDefenseCalls) {
  const CallCase cases[] = {
      {"down 2, 2.5 s: too late", 2, 2.5, -2, 1, PlayCall::Normal},
      {"down 2, 20 s", 2, 20, -2, 1, PlayCall::Foul},
      {"down 1, 28 s", 2, 28, -1, 0, PlayCall::Foul},
      {"down 1, 20 s, chase late", 2, 20, -1, 2, PlayCall::Normal},
      {"down 11, chase normal", 2, 30, -11, 1, PlayCall::Normal},
      {"down 10, chase normal", 2, 30, -10, 1, PlayCall::Foul},
      {"down 12, chase early", 2, 80, -12, 0, PlayCall::Foul},
      {"down 13, chase early", 2, 80, -13, 0, PlayCall::Normal},
      {"down 8, chase late", 2, 30, -8, 2, PlayCall::Foul},
      {"down 9, chase late", 2, 30, -9, 2, PlayCall::Normal},
      {"down 5, 40 s, chase late", 2, 40, -5, 2, PlayCall::Normal},
      {"down 5, 61 s, chase normal", 2, 61, -5, 1, PlayCall::Normal},
      {"tied", 2, 10, 0, 1, PlayCall::Normal},
      {"first half never", 1, 20, -5, 0, PlayCall::Normal},
  };
  for (const CallCase& c : cases) {
    s.period = c.period;
    s.clock = c.clock;
    s.teams[1].points = static_cast<std::uint32_t>(50 + c.margin);
    s.teams[0].points = 50;
    s.teams[1].strategy.rules.chase = static_cast<Chase>(c.rule);
    EXPECT_EQ(computer_defense_call(s, 1), c.call) << c.name;
  }
}

// Two separate reasons to stop play. Late in the second half a side that is tied or down by up to
// 3 will spend even its last timeout. A run of 9 points against it also brings one, but only with
// a second timeout in hand: 2 left calls, 1 left does not.
TEST_F(Game, ComputerTimeouts) {
  struct Case {
    const char* name;
    std::uint8_t period;
    double clock;
    int margin;
    std::uint8_t timeouts;
    std::uint32_t run;
    bool calls;
  } cases[] = {
      {"30 s left, tied", 2, 30, 0, 4, 0, true},
      {"30 s left, down 3", 2, 30, -3, 1, 0, true},
      {"30 s left, down 4", 2, 30, -4, 4, 0, false},
      {"30 s left, up 1", 2, 30, 1, 4, 0, false},
      {"36 s left, tied", 2, 36, 0, 4, 0, false},
      {"first half, tied, 30 s", 1, 30, 0, 4, 0, false},
      {"no timeouts left", 2, 30, 0, 0, 0, false},
      {"a 9-0 run", 1, 600, -2, 2, 9, true},
      {"a 9-0 run, last timeout kept", 1, 600, -2, 1, 9, false},
      {"an 8-0 run", 1, 600, -2, 4, 8, false},
  };
  for (const Case& c : cases) {
    s.period = c.period;
    s.clock = c.clock;
    s.teams[0].points = static_cast<std::uint32_t>(50 + c.margin);
    s.teams[1].points = 50;
    s.teams[0].timeouts = c.timeouts;
    s.teams[0].run_against = c.run;
    EXPECT_EQ(wants_timeout(s, 0), c.calls) << c.name;
  }
}

// ---------------------------------------------------------------------------------------------
// Matchups, rebounds, free throws

TEST_F(Game, MatchupAssignment) {
  // The result is indexed by the opponent's slot and holds the slot of our defender on him. By
  // default each slot guards its own counterpart.
  EXPECT_EQ(matchup_assignment(s, 0), (std::array<std::size_t, 5>{0, 1, 2, 3, 4}));
  s.teams[0].matchups = {{1, 103}};  // the PG takes their SF; our SF takes their PG
  // Moving one defender makes a swap, so nobody is left unguarded or guarded twice: slot 0 goes to
  // their slot 2, and slot 2 takes over the man he left.
  EXPECT_EQ(matchup_assignment(s, 0), (std::array<std::size_t, 5>{2, 1, 0, 3, 4}));
  s.teams[0].matchups = {{1, 103}, {6, 101}, {2, 999}};  // a benched defender and an unknown man: skipped
  EXPECT_EQ(matchup_assignment(s, 0), (std::array<std::size_t, 5>{2, 1, 0, 3, 4}));
  s.teams[0].matchups = {{1, 103}, {3, 101}};  // the SF, now on their PG, is moved back
  // The first pair has already put our SF on their PG, so the second asks for what is there and
  // the result stays as it was.
  EXPECT_EQ(matchup_assignment(s, 0), (std::array<std::size_t, 5>{2, 1, 0, 3, 4}));
  s.teams[0].matchups = {{1, 103}, {5, 101}};
  // Pairs apply in order, each on top of the last. After the first, our slot 2 has their PG; our
  // slot 4 then takes him, and slot 2 gets their slot 4 in exchange.
  EXPECT_EQ(matchup_assignment(s, 0), (std::array<std::size_t, 5>{4, 1, 0, 3, 2}));
}

// The chance is asked for the away side on offense, so the defense comes from the home strategy
// and the glass from the away one. Trap and Zone give up more offensive rebounds than Man, and
// Press the same. After a free throw, Crash makes no difference: both rows give 0.14.
TEST_F(Game, OffensiveReboundChances) {
  away = flat_side(1);
  home = flat_side(101);
  struct Case {
    Defense defense;
    Glass glass;
    bool free_throw;
    double chance;
  } cases[] = {
      {Defense::Man, Glass::Normal, false, 0.295}, {Defense::Press, Glass::Normal, false, 0.295},
      {Defense::Man, Glass::Normal, true, 0.14},   {Defense::Trap, Glass::Normal, false, 0.343},
      {Defense::Zone, Glass::Normal, false, 0.321}, {Defense::Man, Glass::Crash, true, 0.14},
  };
  for (const Case& c : cases) {
    home.strategy.defense = c.defense;
    away.strategy.glass = c.glass;
    start();
    EXPECT_NEAR(offensive_rebound_chance(s, 0, c.free_throw), c.chance, 0.0005);
  }
  // Back to man-to-man, whose normal figure is 0.295, so that the glass setting alone moves the
  // chance up or down.
  home.strategy.defense = Defense::Man;
  away.strategy.glass = Glass::Crash;
  start();
  EXPECT_GT(offensive_rebound_chance(s, 0, false), 0.295);
  away.strategy.glass = Glass::GetBack;
  start();
  EXPECT_LT(offensive_rebound_chance(s, 0, false), 0.295);
}

// The steps are even in log-odds, not in percent: 30 rating points move them by about 0.9 either
// way. From 0.712 that adds 0.147 going up but takes off 0.211 going down.
TEST(FreeThrows, ChanceByRating) {
  EXPECT_NEAR(free_throw_chance(50), 0.712, 1e-12);
  EXPECT_NEAR(free_throw_chance(80), 0.859, 0.0005);
  EXPECT_NEAR(free_throw_chance(20), 0.501, 0.0005);
}

// ---------------------------------------------------------------------------------------------
// Possessions

TEST_F(Game, HoldUsesTheShotClock) {
  // The time used is drawn at random, so many seeds are needed to probe both ends of the 26 to 29
  // second range.
  for (std::uint64_t seed = 0; seed < 200; ++seed) {
    rng = rng_from_seed(seed);
    start();
    s.clock = 900.0;
    play_possession(s, 0, PlayCall::Hold, PlayCall::Normal);
    // Only the first of these plays tells how long the ball was held; a rebound or a second chance
    // would come later on the clock.
    const auto first = std::find_if(s.plays.begin(), s.plays.end(), [](const Play& p) {
      return p.kind == PlayKind::Shot || p.kind == PlayKind::Turnover || p.kind == PlayKind::Foul;
    });
    ASSERT_NE(first, s.plays.end());
    const double used = 900.0 - first->clock;
    EXPECT_GE(used, 26.0 - 1e-3) << seed;
    EXPECT_LE(used, 29.0 + 1e-3) << seed;
  }
}

TEST_F(Game, FoulingDefenseFoulsUntilTheBonus) {
  rng = rng_from_seed(3);
  start();
  s.period = 2;
  s.clock = 60.0;
  play_possession(s, 0, PlayCall::Normal, PlayCall::Foul);
  // Pointers into s.plays hold only while nothing is added to it, so they are gathered after the
  // possession is over.
  std::vector<const Play*> fouls;
  for (const Play& p : s.plays)
    if (p.kind == PlayKind::Foul) fouls.push_back(&p);
  ASSERT_EQ(fouls.size(), 7u) << "the seventh team foul brings free throws";
  EXPECT_NEAR(60.0 - fouls[0]->clock, 3.0, 1.5 + 1e-4);
  for (std::size_t i = 1; i < fouls.size(); ++i) {
    EXPECT_EQ(fouls[i]->foul, FoulKind::Intentional);
    EXPECT_EQ(fouls[i]->team, 1);
    EXPECT_NEAR(fouls[i - 1]->clock - fouls[i]->clock, 3.0, 1.5 + 1e-4);
  }
  const auto ft = std::find_if(s.plays.begin(), s.plays.end(), [](const Play& p) { return p.kind == PlayKind::FreeThrow; });
  ASSERT_NE(ft, s.plays.end());
  EXPECT_EQ(s.teams[1].team_fouls, 7);
}

// The quickest foul takes 1.5 seconds and only one is left, so the half ends first. No play is
// recorded, and the ball does not change hands either.
TEST_F(Game, FoulingWhileTheClockRunsOutLeavesTheBall) {
  rng = rng_from_seed(1);
  start();
  s.period = 2;
  s.clock = 1.0;
  s.possession = 0;
  play_possession(s, 0, PlayCall::Normal, PlayCall::Foul);
  EXPECT_EQ(s.clock, 0.0);
  EXPECT_TRUE(s.plays.empty());
  EXPECT_EQ(s.possession, 0);
}

TEST_F(Game, LastSecondsEndInAHeave) {
  int heaves = 0;
  for (std::uint64_t seed = 0; seed < 200; ++seed) {
    rng = rng_from_seed(seed);
    start();
    s.clock = 2.5;
    play_possession(s, 0, PlayCall::Normal, PlayCall::Normal);
    EXPECT_EQ(s.clock, 0.0);
    const bool fouled = std::any_of(s.plays.begin(), s.plays.end(), [](const Play& p) { return p.kind == PlayKind::Foul; });
    const bool rebound = std::any_of(s.plays.begin(), s.plays.end(), [](const Play& p) { return p.kind == PlayKind::Rebound; });
    // A foul can lead to free throws and other plays, so the rules for a plain ending are checked
    // only when there was none.
    if (!fouled) {
      EXPECT_FALSE(rebound) << "no rebound after the buzzer";
      EXPECT_EQ(s.possession, 1);
    }
    for (const Play& p : s.plays) {
      if (p.kind != PlayKind::Shot) continue;
      ++heaves;
      EXPECT_EQ(p.zone, Zone::Three);
      EXPECT_EQ(p.set, PlaySet::Isolation);
      EXPECT_EQ(p.clock, 0.0f);
      ASSERT_TRUE(p.spot.has_value());
      // Distance from the basket at (25, 5.25). The limit is 29.8 and not 30 because the spot is
      // rounded after it is chosen, which can bring it slightly closer.
      const double dx = (*p.spot)[0] - 25.0, dy = (*p.spot)[1] - 5.25;
      EXPECT_GE(std::sqrt(dx * dx + dy * dy), 29.8) << "from 30 to 46 feet";
    }
  }
  // The checks on the shot sit inside a loop that skips other plays, so without this count they
  // could pass by having nothing to look at.
  EXPECT_GT(heaves, 100);
}

// The foul being recorded counts toward the bonus. With 5 before it is the sixth and the offense
// keeps the ball; with 6 it is the seventh and brings a one-and-one; with 9 it is the tenth and
// brings two shots whatever happens on the first.
TEST_F(Game, BonusFreeThrowsByTeamFouls) {
  struct Case {
    std::uint8_t before;
    bool keeps;          // the offense keeps the ball without free throws
    bool one_and_one;    // a missed first attempt ends the trip to the line
  } cases[] = {{0, true, false}, {5, true, false}, {6, false, true}, {8, false, true}, {9, false, false}, {14, false, false}};
  for (const Case& c : cases) {
    // Several seeds, so that one-and-ones with a made and with a missed first attempt both turn
    // up.
    for (std::uint64_t seed = 0; seed < 40; ++seed) {
      rng = rng_from_seed(seed);
      start();
      s.teams[1].team_fouls = c.before;
      // Away slot 2 is fouled by home slot 3. In the play, player is the one who fouled, id 104,
      // and other the one fouled, id 3.
      const Outcome o = record_foul(s, 0, 2, 3, FoulKind::Common);
      EXPECT_EQ(s.teams[1].team_fouls, c.before + 1);
      EXPECT_EQ(s.teams[1].fouls[3], 1);
      ASSERT_FALSE(s.plays.empty());
      EXPECT_EQ(s.plays[0].kind, PlayKind::Foul);
      EXPECT_EQ(s.plays[0].player, 104);
      EXPECT_EQ(s.plays[0].other, 3);
      std::vector<bool> shots;
      for (const Play& p : s.plays)
        if (p.kind == PlayKind::FreeThrow) shots.push_back(p.made);
      if (c.keeps) {
        EXPECT_EQ(o.next, Next::Keep);
        EXPECT_TRUE(shots.empty());
        continue;
      }
      EXPECT_NE(o.next, Next::Keep);
      ASSERT_FALSE(shots.empty());
      const std::size_t expected = c.one_and_one && !shots[0] ? 1 : 2;
      EXPECT_EQ(shots.size(), expected) << int(c.before) << " seed " << seed;
      EXPECT_EQ(s.teams[0].lines[2].fta, expected);
    }
  }
}

// The settings' terms are added to the shot bonus one at a time, on top of what the set left
// there; a heave takes none of them.
TEST_F(Game, SettingsAddToTheShotBonusOneByOne) {
  away.strategy.tempo = Tempo::Grind;          // -0.03
  away.strategy.movement = Movement::Extra;    // +0.06
  home.strategy.hands = Hands::Gamble;         // +0.1
  home.strategy.contact = Contact::Physical;   // -0.07
  home.strategy.help = Help::Pack;             // +0.03 on a spot-up three, +0.08 on a kick-out
  home.strategy.closeouts = Closeouts::Hard;   // -0.03 on a three, +0.05 at the rim
  struct Case {
    const char* name;
    double before;  // left by the pick-and-roll or the double team
    ShotChoice shot;
    std::vector<double> terms;  // in the order they are added
  } cases[] = {
      {"spot-up three through a double team", -0.4, {0, Zone::Three, PlaySet::SpotUp, false},
       {0.1, -0.07, -0.03, 0.06, 0.03, -0.03}},
      {"kick-out three out of a double team", 0.25, {1, Zone::Three, PlaySet::KickOut, false},
       {0.1, -0.07, -0.03, 0.06, 0.08, -0.03}},
      {"roll against a blitz", 0.18, {4, Zone::Rim, PlaySet::Roll, false}, {0.1, -0.07, -0.03, 0.06, 0.05}},
      {"heave", -0.4, {0, Zone::Three, PlaySet::Isolation, true}, {}},
  };
  bool any_differs = false;
  for (const Case& c : cases) {
    start();
    Sequence q;
    q.off = 0;
    q.def = 1;
    take_snapshot(s, q);
    s.shot_bonus = c.before;
    double expected = c.before, apart = 0.0;
    // Two totals of the same terms: one grows from the bonus already there, the other from zero.
    // Floating-point addition rounds at each step, so the two can end a last bit apart.
    for (double x : c.terms) {
      expected += x;
      apart += x;
    }
    any_differs = any_differs || expected != c.before + apart;
    (void)resolve_shot(s, q, c.shot);
    // Exact equality on purpose. EXPECT_DOUBLE_EQ allows a few units in the last place, which
    // would hide a change in the order of adding.
    EXPECT_EQ(s.shot_bonus, expected) << c.name;
  }
  EXPECT_TRUE(any_differs) << "the cases must tell adding one by one from adding the sum";
}

// Spots are rounded to a tenth of a foot, up to 0.05 on each axis and so about 0.071 on the
// diagonal. The slack of 0.08 on the zone limits covers that.
TEST(ShotSpot, SpotsLieInTheirZones) {
  for (std::uint64_t z = 1; z < 3000; ++z) {
    const PlayHash h{splitmix_step(z)};
    for (PlaySet set : {PlaySet::Transition, PlaySet::PickAndRoll, PlaySet::Roll, PlaySet::KickOut, PlaySet::PostUp,
                        PlaySet::Isolation, PlaySet::SpotUp, PlaySet::Putback}) {
      const auto rim = shot_spot(h, Zone::Rim, set, false);
      const auto three = shot_spot(h, Zone::Three, set, false);
      const auto mid = shot_spot(h, Zone::Mid, set, false);
      auto dist = [](const std::array<float, 2>& p) {
        return std::hypot(static_cast<double>(p[0]) - 25.0, static_cast<double>(p[1]) - 5.25);
      };
      auto tenth = [](float v) { return std::abs(v * 10.0f - std::round(v * 10.0f)) < 1e-3f; };
      EXPECT_LE(dist(rim), 4.0 + 0.08);
      EXPECT_GE(dist(mid), 4.0 - 0.08);
      EXPECT_LE(dist(mid), 22.15);
      // Corner threes are closer than the arc: at x = 3.5 the shot is about 21.5 feet from the
      // basket. Distance alone would reject them, so they are recognised by their place near the
      // sideline and baseline.
      const bool corner = three[1] <= 8.5f && (three[0] <= 3.5f || three[0] >= 46.5f);
      EXPECT_TRUE(corner || dist(three) >= 22.45 - 0.08) << three[0] << "," << three[1];
      EXPECT_TRUE(tenth(rim[0]) && tenth(rim[1]) && tenth(three[0]) && tenth(mid[1]));
      EXPECT_GE(rim[1], 0.5f);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// The result

TEST_F(Game, ResultKeepsPlayersWhoPlayedStartedOrFouled) {
  s.teams[0].slot_seconds[2][2] = 600.0;  // ten minutes at SF, ten at PF: SF
  s.teams[0].slot_seconds[2][3] = 600.0;
  s.teams[0].lines[2].sec = 1200.0;
  s.teams[0].slot_seconds[6][4] = 30.0;
  s.teams[0].lines[6].sec = 30.0;
  s.teams[0].lines[8].pf = 1;
  s.teams[0].fouls[8] = 1;
  const GameResult r = finish_game(s);
  std::vector<std::int64_t> ids;
  for (const BoxLine& l : r.away_lines) ids.push_back(l.player_id);
  EXPECT_EQ(ids, (std::vector<std::int64_t>{1, 2, 3, 4, 5, 7, 9}));
  // Equal time in two slots goes to the earlier one.
  EXPECT_EQ(r.away_lines[2].position, Position::SF);
  EXPECT_FALSE(r.away_lines[0].position.has_value()) << "a starter who never played has no position";
  // Lines are packed, so entry 5 is id 7 and not roster index 5.
  EXPECT_EQ(r.away_lines[5].position, Position::C);
  EXPECT_FALSE(r.away_lines[5].started);
  EXPECT_EQ(r.home_lines.size(), 5u);
  EXPECT_EQ(r.away_periods, (std::vector<std::uint16_t>{0}));
}

TEST(Result, PositionsAreTheSlotsPlayedMost) {
  // Average sides seat their players at their listed positions whenever the five allow it, so
  // that is where most of them play most.
  const Side a = test::average_side(1);
  const Side b = test::average_side(101);
  int lines_played = 0, at_listed = 0;
  for (std::uint64_t seed = 0; seed < 20; ++seed) {
    Rng rng = test::game_rng(seed, 4);
    const GameResult r = simulate_game(a, b, false, rng);
    for (const auto* lines : {&r.away_lines, &r.home_lines}) {
      for (const BoxLine& l : *lines) {
        if (l.sec == 0.0) continue;
        // Turns the id back into a roster index. Both sides come from the same builder, so the
        // listed positions of the first serve for the second too.
        const std::size_t index = static_cast<std::size_t>(l.player_id - (lines == &r.away_lines ? 1 : 101));
        ++lines_played;
        if (l.position == a.players[index].listed) ++at_listed;
      }
    }
  }
  std::printf("lines at their listed position: %d of %d\n", at_listed, lines_played);
  // At least 60 percent, written with whole numbers to avoid a division.
  EXPECT_GE(at_listed * 10, lines_played * 6);
}

TEST(Overtime, TiedGamesGoOnUntilDecided) {
  // Identical sides on a neutral floor tie now and then; every tie brings another five minutes.
  const Side a = test::average_side(1);
  const Side b = test::average_side(101);
  int overtime_games = 0;
  // Ties are rare, so seeds are tried until five overtime games are found, or 400 games have been
  // played.
  for (std::uint64_t seed = 0; seed < 400 && overtime_games < 5; ++seed) {
    Rng rng = test::game_rng(seed, 3);
    const GameResult r = simulate_game(a, b, true, rng);
    // Two periods mean the game was settled in regulation.
    if (r.away_periods.size() == 2) continue;
    ++overtime_games;
    std::uint8_t jumps = 0;
    std::uint32_t away = 0, home = 0;
    for (std::size_t i = 0; i < r.plays.size(); ++i) {
      const Play& p = r.plays[i];
      if (p.kind == PlayKind::Jump) {
        ++jumps;
        if (p.period >= 3) {
          EXPECT_EQ(p.clock, 300.0f);
        }
      }
      if (p.kind == PlayKind::PeriodEnd) {
        // Overwritten at every period end, so after the loop these hold the final score.
        away = p.score[0], home = p.score[1];
        if (p.period >= 2 && i + 1 < r.plays.size()) {
          EXPECT_EQ(away, home) << "only a tie goes on";
        }
      }
    }
    // Three periods give two jumps: the second half starts without one.
    EXPECT_EQ(jumps, r.away_periods.size() - 1) << "the tip-off and one per overtime";
    EXPECT_NE(away, home);
  }
  // Without an overtime game among the seeds, the checks above would not have run at all.
  EXPECT_GT(overtime_games, 0);
}

}  // namespace
}  // namespace quill
