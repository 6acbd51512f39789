// The coached game: every refusal text in its check order, and where each stop mode stops.
#include <gtest/gtest.h>

#include "engine/sim/coached.hpp"
#include "engine/sim/game.hpp"
#include "engine/sim/live_game.hpp"
#include "tests/sim/fixtures.hpp"

namespace quill {
namespace {

// The user coaches the away side (ids 1-10) against the home side (ids 101-110); starters are
// the first five of each.
struct Coached : ::testing::Test {
  Side away = test::average_side(1);
  Side home = test::average_side(101);

  Result<LiveRun, std::string> run(const std::vector<Action>& actions, StopMode until = StopMode::Pause,
                                   std::uint8_t user = 0) {
    rng = test::game_rng(3, 9);
    return resume_live_game(away, home, false, rng, user, actions, until);
  }
  Rng rng;
};

TEST_F(Coached, EmptyListStopsAtTheFirstTrip) {
  auto r = run({});
  ASSERT_TRUE(r.has_value()) << r.error();
  const SimState& s = r->state;
  ASSERT_EQ(s.plays.size(), 1u);
  EXPECT_EQ(s.plays[0].kind, PlayKind::Jump);
  EXPECT_EQ(s.clock, 1200.0);
  EXPECT_EQ(s.possession, s.plays[0].team) << "the tip-off winner has the ball";
  EXPECT_EQ(s.arrow, other_side(s.plays[0].team));
  EXPECT_FALSE(r->result.has_value());
  EXPECT_TRUE(s.actions.empty());
}

struct RefusalCase {
  const char* name;
  std::vector<Action> actions;
  std::string_view text;
};

TEST_F(Coached, RefusalTextsInCheckOrder) {
  // At the first stop the away starters 1-5 and home starters 101-105 are on the floor.
  auto start = run({});
  ASSERT_TRUE(start.has_value());
  const bool user_has_ball = start->state.possession == 0;
  const PlayCall not_open = user_has_ball ? PlayCall::Foul : PlayCall::Hold;

  const RefusalCase cases[] = {
      {"sub: off unknown comes first", {action::Sub{999, 998}}, refusal::kNoSuchPlayer},
      {"sub: off is an opponent", {action::Sub{6, 101}}, refusal::kNoSuchPlayer},
      {"sub: on unknown", {action::Sub{999, 1}}, refusal::kNoSuchPlayer},
      {"sub: on is an opponent", {action::Sub{106, 1}}, refusal::kNoSuchPlayer},
      {"sub: off on the bench before on on the floor", {action::Sub{2, 7}}, refusal::kHeIsntOnFloor},
      {"sub: on already on the floor", {action::Sub{2, 1}}, refusal::kAlreadyOnFloor},
      {"switch: one on the bench", {action::Switch{1, 6}}, refusal::kBothOnFloor},
      {"switch: one not on the roster", {action::Switch{1, 101}}, refusal::kBothOnFloor},
      {"timeout: a fifth one",
       {action::Timeout{}, action::Timeout{}, action::Timeout{}, action::Timeout{}, action::Timeout{}},
       refusal::kNoTimeouts},
      {"feature: an opponent", {action::Feature{101}}, refusal::kNoSuchPlayer},
      {"double: one of his own", {action::Double{1}}, refusal::kNoSuchPlayer},
      {"matchups: defender not his", {action::Matchups{{{101, 102}}}}, refusal::kNoSuchPlayer},
      {"matchups: man not an opponent", {action::Matchups{{{1, 2}}}}, refusal::kNoSuchPlayer},
      {"matchups: a defender twice, in the last pair",
       {action::Matchups{{{1, 101}, {2, 102}, {1, 103}}}},
       refusal::kOneManEach},
      {"matchups: a man twice", {action::Matchups{{{1, 101}, {2, 101}}}}, refusal::kOneManEach},
      {"matchups: an unknown player before a repeat", {action::Matchups{{{1, 101}, {1, 999}}}},
       refusal::kNoSuchPlayer},
      {"call: not open now", {action::Call{not_open}}, refusal::kCallNotOpen},
  };
  for (const RefusalCase& c : cases) {
    auto r = run(c.actions);
    ASSERT_FALSE(r.has_value()) << c.name;
    EXPECT_EQ(r.error(), c.text) << c.name;
  }
}

TEST_F(Coached, AcceptedActionsOfEveryKind) {
  auto start = run({});
  ASSERT_TRUE(start.has_value());
  const bool user_has_ball = start->state.possession == 0;
  const std::vector<Action> actions = {
      action::AutoSubs{false},
      action::Sub{6, 1},
      action::Switch{2, 3},
      action::Timeout{},
      action::Strategy{Strategy{}},
      action::Feature{4},
      action::Feature{std::nullopt},
      action::Double{101},
      action::Matchups{{{2, 103}, {3, 102}}},
      action::Matchups{{}},
      action::Call{user_has_ball ? PlayCall::Hold : PlayCall::Foul},
  };
  auto r = run(actions);
  ASSERT_TRUE(r.has_value()) << r.error();
  const SimState& s = r->state;
  EXPECT_EQ(s.teams[0].possessions + s.teams[1].possessions, 1u);
  EXPECT_EQ(s.teams[0].timeouts, 3);
  EXPECT_FALSE(s.auto_subs);
  EXPECT_FALSE(s.teams[0].featured.has_value());
  EXPECT_EQ(s.teams[0].doubled, std::optional<std::int64_t>(101));
  EXPECT_TRUE(s.teams[0].matchups.empty());
  // The sub made its play, for the away side, 6 in for 1; the timeout made one too.
  bool sub = false, timeout = false;
  for (const Play& p : s.plays) {
    if (p.kind == PlayKind::Sub && p.team == 0 && p.player == 6 && p.other == 1) sub = true;
    if (p.kind == PlayKind::Timeout && p.team == 0) timeout = true;
  }
  EXPECT_TRUE(sub);
  EXPECT_TRUE(timeout);
  // With substitutions taken over, the timeout's dead ball leaves 6 on the floor.
  EXPECT_NE(s.teams[0].slot_of[5], kNotOnFloor);
}

TEST_F(Coached, ActionAfterTheEndIsRefused) {
  auto full = run({}, StopMode::End);
  ASSERT_TRUE(full.has_value());
  ASSERT_TRUE(full->result.has_value());
  std::vector<Action> actions = full->state.actions;
  // The returned list replays to the same end with any stop mode.
  for (StopMode m : {StopMode::Pause, StopMode::Half, StopMode::End}) {
    auto again = run(actions, m);
    ASSERT_TRUE(again.has_value());
    ASSERT_TRUE(again->result.has_value());
    EXPECT_EQ(test::result_json(*again->result), test::result_json(*full->result));
  }
  for (const Action& extra : std::vector<Action>{action::Staff{}, action::Timeout{}, action::AutoSubs{true}}) {
    actions.push_back(extra);
    auto r = run(actions);
    ASSERT_FALSE(r.has_value());
    EXPECT_EQ(r.error(), refusal::kGameOver);
    actions.pop_back();
  }
}

TEST_F(Coached, HalfStopsAtTheFirstTripOfTheNextPeriod) {
  auto r = run({action::Staff{}, action::Staff{}}, StopMode::Half);
  ASSERT_TRUE(r.has_value());
  const SimState& s = r->state;
  EXPECT_FALSE(r->result.has_value());
  EXPECT_EQ(s.period, 2);
  EXPECT_EQ(s.clock, 1200.0);
  EXPECT_EQ(s.possession, s.arrow) << "the side that lost the tip starts the second half";
  EXPECT_TRUE(s.running_on);
  EXPECT_EQ(s.run_on_period, 1);
  EXPECT_EQ(s.actions.size(), s.teams[0].possessions + s.teams[1].possessions);
  EXPECT_EQ(s.teams[0].team_fouls, 0) << "team fouls start again in the second half";
  EXPECT_EQ(s.teams[1].team_fouls, 0);
  for (std::size_t i = 2; i < s.actions.size(); ++i) EXPECT_TRUE(std::holds_alternative<action::Staff>(s.actions[i]));
  // Nothing of the second half has been played yet.
  for (const Play& p : s.plays) {
    if (p.period == 2) {
      EXPECT_TRUE(p.kind == PlayKind::Sub || p.kind == PlayKind::MediaTimeout) << int(p.kind);
    }
  }
  // The stop falls where a pause with the lengthened list falls.
  auto again = run(s.actions, StopMode::Pause);
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ(again->state.plays, s.plays);
  // From the stop, half runs the second half out to the end of the game.
  auto on = run(s.actions, StopMode::Half);
  ASSERT_TRUE(on.has_value());
  EXPECT_TRUE(on->result.has_value() || on->state.period == 3);
}

// Overtimes go on counting the second half's team fouls and add a timeout for each side.
TEST_F(Coached, OvertimeKeepsTheSecondHalfsTeamFouls) {
  for (std::uint64_t seed = 0; seed < 400; ++seed) {
    Rng full_rng = test::game_rng(seed, 5);
    auto full = resume_live_game(away, home, true, full_rng, 0, {}, StopMode::End);
    ASSERT_TRUE(full.has_value());
    if (full->result->away_periods.size() == 2) continue;
    // From a trip of the second half, run on to the first trip of the overtime.
    std::vector<Action> actions = full->state.actions;
    for (;;) {
      ASSERT_FALSE(actions.empty());
      actions.pop_back();
      Rng r = test::game_rng(seed, 5);
      auto stop = resume_live_game(away, home, true, r, 0, actions, StopMode::Pause);
      ASSERT_TRUE(stop.has_value());
      if (stop->state.period == 2) break;
    }
    Rng r = test::game_rng(seed, 5);
    auto ot = resume_live_game(away, home, true, r, 0, actions, StopMode::Half);
    ASSERT_TRUE(ot.has_value());
    const SimState& s = ot->state;
    ASSERT_EQ(s.period, 3);
    EXPECT_EQ(s.clock, 300.0);
    for (std::uint8_t side = 0; side < 2; ++side) {
      std::uint8_t fouls = 0, timeouts = 0;
      for (const Play& p : s.plays) {
        if (p.period == 2 && p.kind == PlayKind::Foul && p.team == side) ++fouls;
        if (p.kind == PlayKind::Timeout && p.team == side) ++timeouts;
      }
      EXPECT_EQ(s.teams[side].team_fouls, fouls);
      EXPECT_EQ(s.teams[side].timeouts, 4 - timeouts + 1);
    }
    return;
  }
  FAIL() << "no overtime in 400 games";
}

TEST_F(Coached, EndPlaysTheWholeGame) {
  auto r = run({}, StopMode::End, 1);
  ASSERT_TRUE(r.has_value());
  ASSERT_TRUE(r->result.has_value());
  EXPECT_TRUE(r->state.over);
  EXPECT_NE(r->result->away_pts, r->result->home_pts);
  // The live game keeps its plays for the final view.
  EXPECT_EQ(r->state.plays, r->result->plays);
}

TEST_F(Coached, UnplayableSidesAreRefusedWithTheirProblem) {
  away.players.resize(4);
  away.minutes.resize(4);
  auto r = run({});
  ASSERT_FALSE(r.has_value());
  EXPECT_EQ(r.error(), "a side needs five players");
}

// A fouled-out player on the bench cannot come back in.
TEST_F(Coached, FouledOutPlayerCannotReturn) {
  for (std::uint64_t seed = 1; seed < 400; ++seed) {
    Rng rng_full = test::game_rng(seed, 1);
    auto full = resume_live_game(away, home, false, rng_full, 0, {}, StopMode::End);
    ASSERT_TRUE(full.has_value());
    const auto& lines = full->result->away_lines;
    if (std::none_of(lines.begin(), lines.end(), [](const BoxLine& l) { return l.pf >= 5; })) continue;
    // Walk back from the end to a stop where such a player sits on the bench.
    std::vector<Action> actions = full->state.actions;
    while (!actions.empty()) {
      actions.pop_back();
      Rng r2 = test::game_rng(seed, 1);
      auto stop = resume_live_game(away, home, false, r2, 0, actions, StopMode::Pause);
      ASSERT_TRUE(stop.has_value());
      const TeamState& t = stop->state.teams[0];
      for (std::size_t i = 0; i < t.fouls.size(); ++i) {
        if (t.fouls[i] < kFoulOut || t.slot_of[i] != kNotOnFloor) continue;
        actions.push_back(action::Sub{player_at(t, i).id, player_in_slot(t, 0).id});
        Rng r3 = test::game_rng(seed, 1);
        auto refused = resume_live_game(away, home, false, r3, 0, actions, StopMode::Pause);
        ASSERT_FALSE(refused.has_value());
        EXPECT_EQ(refused.error(), refusal::kFouledOut);
        return;
      }
    }
  }
  FAIL() << "no game with a player fouled out";
}

}  // namespace
}  // namespace quill
