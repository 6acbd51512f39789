// The coached game's snapshot: teams, calls, advice, shooting odds, the win line and its JSON.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "common/json/json.hpp"
#include "engine/sim/live_game.hpp"
#include "engine/sim/live_view.hpp"
#include "tests/sim/fixtures.hpp"

namespace quill {
namespace {

constexpr std::uint8_t kUser = 1;  // the user coaches the home side

struct Game {
  Side away = test::average_side(100);
  Side home = test::average_side(1);
  Rng rng = test::game_rng(42, 7);
};

LiveRun run(Game& g, std::span<const Action> actions, StopMode until, bool neutral = false) {
  auto r = resume_live_game(g.away, g.home, neutral, g.rng, kUser, actions, until);
  if (!r) ADD_FAILURE() << r.error();
  return std::move(*r);
}

std::vector<Action> calls(std::size_t n) { return std::vector<Action>(n, action::Staff{}); }

TEST(LiveView, TipOffStop) {
  Game g;
  LiveRun r = run(g, {}, StopMode::Pause);
  const LiveView v = live_game_view(r.state);
  ASSERT_EQ(v.plays.size(), 1u);
  EXPECT_EQ(v.plays[0].kind, PlayKind::Jump);
  EXPECT_EQ(v.ball, v.plays[0].team);
  EXPECT_EQ(v.period, 1);
  EXPECT_EQ(v.clock, 1200.0);
  EXPECT_FALSE(v.over);
  EXPECT_EQ(v.win.size(), 2u);
  for (const TeamView& t : v.teams) {
    EXPECT_EQ(t.periods, std::vector<std::uint16_t>{0});
    EXPECT_EQ(t.lines.size(), 10u);
    for (const BoxLine& l : t.lines) EXPECT_FALSE(l.position.has_value());
    EXPECT_EQ(t.bench.size(), 5u);
  }
  const std::vector<PlayCall> with_ball = {PlayCall::Normal, PlayCall::PickAndRoll, PlayCall::PostUp,
                                           PlayCall::Isolation, PlayCall::Three, PlayCall::Hold};
  const std::vector<PlayCall> on_defense = {PlayCall::Normal, PlayCall::Foul};
  EXPECT_EQ(v.calls, v.ball == kUser ? with_ball : on_defense);
  ASSERT_EQ(v.odds.size(), g.home.players.size());
  for (std::size_t i = 0; i < v.odds.size(); ++i) EXPECT_EQ(v.odds[i].id, g.home.players[i].id);
  EXPECT_FALSE(v.advice.has_value());
}

TEST(LiveView, CourtAndBenchFigures) {
  Game g;
  LiveRun r = run(g, calls(30), StopMode::Pause);
  SimState& s = r.state;
  TeamState& t = s.teams[kUser];
  struct Case {
    double energy;
    std::int32_t shown;
  };
  const Case cases[] = {{49.5, 50}, {49.49, 49}, {0.5, 1}, {0.0, 0}, {100.0, 100}, {99.5, 100}};
  for (const Case& c : cases) {
    t.energy[t.lineup[2]] = c.energy;
    EXPECT_EQ(live_game_view(s).teams[kUser].court[2].energy, c.shown) << c.energy;
  }
  // A bench player with five fouls is out; four is not.
  std::size_t bench = 0;
  while (t.slot_of[bench] != kNotOnFloor) ++bench;
  t.fouls[bench] = 4;
  EXPECT_FALSE(live_game_view(s).teams[kUser].bench[0].out);
  t.fouls[bench] = 5;
  const LiveView v = live_game_view(s);
  EXPECT_TRUE(v.teams[kUser].bench[0].out);
  EXPECT_EQ(v.teams[kUser].bench[0].id, t.side->players[bench].id);
  EXPECT_EQ(v.teams[kUser].bench[0].fouls, 5);
  for (std::size_t slot = 0; slot < kSlots; ++slot) {
    EXPECT_EQ(v.teams[kUser].court[slot].id, player_in_slot(t, slot).id);
    EXPECT_EQ(v.teams[kUser].court[slot].slot, kPositions[slot]);
  }
}

TEST(LiveView, Guarding) {
  Game g;
  LiveRun r = run(g, {}, StopMode::Pause);
  SimState& s = r.state;
  const auto opp_ids = [&](std::array<std::size_t, 5> slots) {
    std::array<std::int64_t, 5> ids{};
    for (std::size_t k = 0; k < 5; ++k) ids[k] = player_in_slot(s.teams[0], slots[k]).id;
    return ids;
  };
  const std::int64_t mine0 = player_in_slot(s.teams[kUser], 0).id;
  const std::int64_t their2 = player_in_slot(s.teams[0], 2).id;
  const std::int64_t benched = s.teams[0].side->players[9].id;
  struct Case {
    const char* name;
    std::vector<Matchup> pairs;
    std::array<std::size_t, 5> guarded;  // opponent slot guarded by each of the user's slots
  };
  const Case cases[] = {
      {"none", {}, {0, 1, 2, 3, 4}},
      {"PG onto their SF", {{mine0, their2}}, {2, 1, 0, 3, 4}},
      {"a benched man changes nothing", {{mine0, benched}}, {0, 1, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    s.teams[kUser].matchups = c.pairs;
    const LiveView v = live_game_view(s);
    EXPECT_EQ(v.teams[kUser].guarding, opp_ids(c.guarded)) << c.name;
    EXPECT_EQ(v.teams[kUser].matchups, c.pairs) << c.name;
  }
}

// A stopped state changed into one late-game situation.
struct Situation {
  const char* name;
  std::uint8_t period;
  double clock;
  bool user_has_ball;
  int margin;  // the user's points minus the opponent's
  std::uint8_t timeouts;
  std::function<void(Strategy&)> plan;
  std::optional<Action> advice;
};

TEST(LiveView, AdviceInLateGames) {
  auto keep = [](Strategy&) {};
  const Situation cases[] = {
      {"late, close, with the ball: timeout", 2, 30.0, true, -1, 2, keep, action::Timeout{}},
      {"no timeouts left: no advice", 2, 30.0, true, -1, 0, keep, std::nullopt},
      {"down 5 with 40 seconds: three", 2, 40.0, true, -5, 0, keep, action::Call{PlayCall::Three}},
      {"up 1 with 100 seconds: hold", 2, 100.0, true, 1, 3, keep, action::Call{PlayCall::Hold}},
      {"up 1 with 200 seconds, protect normal", 2, 200.0, true, 1, 3, keep, std::nullopt},
      {"up 1 with 200 seconds, protect early", 2, 200.0, true, 1, 3,
       [](Strategy& s) { s.rules.protect = Protect::Early; }, action::Call{PlayCall::Hold}},
      {"defending down 2 with 20 seconds: foul", 2, 20.0, false, -2, 2, keep, action::Call{PlayCall::Foul}},
      {"defending down 2 with 2.5 seconds", 2, 2.5, false, -2, 2, keep, std::nullopt},
      {"defending down 11, chase normal", 2, 50.0, false, -11, 2, keep, std::nullopt},
      {"defending down 11, chase early", 2, 50.0, false, -11, 2,
       [](Strategy& s) { s.rules.chase = Chase::Early; }, action::Call{PlayCall::Foul}},
      {"first half, down 2", 1, 20.0, false, -2, 2, keep, std::nullopt},
  };
  Game g;
  LiveRun r = run(g, {}, StopMode::Pause);
  for (const Situation& c : cases) {
    SimState s = r.state;
    s.period = c.period;
    s.clock = c.clock;
    s.possession = c.user_has_ball ? kUser : other_side(kUser);
    s.teams[kUser].points = 60 + static_cast<std::uint32_t>(c.margin + 20);
    s.teams[other_side(kUser)].points = 80;
    s.teams[kUser].timeouts = c.timeouts;
    s.teams[kUser].run_against = 0;
    c.plan(s.teams[kUser].strategy);
    EXPECT_EQ(staff_advice(s), c.advice) << c.name;
    EXPECT_EQ(live_game_view(s).advice, c.advice) << c.name;
  }
}

TEST(LiveView, SubstitutionAdviceComesFirst) {
  Game g;
  LiveRun r = run(g, {}, StopMode::Pause);
  SimState s = r.state;
  s.period = 2;
  s.clock = 20.0;
  s.possession = other_side(kUser);
  s.teams[kUser].points = 78;
  s.teams[other_side(kUser)].points = 80;
  TeamState& t = s.teams[kUser];
  const std::size_t tired = t.lineup[1];
  t.energy[tired] = 10.0;

  EXPECT_EQ(staff_advice(s), Action{action::Call{PlayCall::Foul}});  // the staff make the changes
  s.auto_subs = false;
  const auto advice = staff_advice(s);
  ASSERT_TRUE(advice.has_value());
  const auto* sub = std::get_if<action::Sub>(&*advice);
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(sub->off, t.side->players[tired].id);
  const auto on = find_player(t, sub->on);
  ASSERT_TRUE(on.has_value());
  EXPECT_EQ(t.slot_of[*on], kNotOnFloor);
}

TEST(LiveView, FinalView) {
  Game g;
  LiveRun r = run(g, {}, StopMode::End);
  ASSERT_TRUE(r.result.has_value());
  const LiveView v = live_game_view(r.state);
  EXPECT_TRUE(v.over);
  EXPECT_TRUE(v.calls.empty());
  EXPECT_FALSE(v.advice.has_value());
  EXPECT_EQ(v.win.size(), v.plays.size() + 1);
  EXPECT_EQ(v.win.back(), r.result->home_pts > r.result->away_pts ? 1.0f : 0.0f);
  EXPECT_EQ(v.teams[0].points, r.result->away_pts);
  EXPECT_EQ(v.teams[1].points, r.result->home_pts);
  for (const TeamView& t : v.teams)
    for (const BoxLine& l : t.lines) EXPECT_FALSE(l.position.has_value());
  for (float p : v.win) {
    EXPECT_GE(p, 0.0f);
    EXPECT_LE(p, 1.0f);
  }
}

TEST(LiveView, GameWithoutUserHasNoCallsAdviceOrOdds) {
  Game g;
  LiveRun r = run(g, calls(10), StopMode::Pause);
  SimState s = r.state;
  s.user.reset();
  const LiveView v = live_game_view(s);
  EXPECT_TRUE(v.calls.empty());
  EXPECT_FALSE(v.advice.has_value());
  EXPECT_TRUE(v.odds.empty());
}

Play play(PlayKind kind, std::uint8_t team, bool made = false) {
  Play p;
  p.kind = kind;
  p.team = team;
  p.made = made;
  p.period = 2;
  p.clock = 600.0f;
  p.score = {50, 50};
  return p;
}

TEST(WinLine, PregameChance) {
  const Side a = test::average_side(1);
  const Side b = test::average_side(100);
  EXPECT_EQ(win_line(a, b, true, {}), std::vector<float>{0.5f});
  EXPECT_FLOAT_EQ(win_line(a, b, false, {})[0], static_cast<float>(1.0 / (1.0 + std::exp(-0.42))));
  Side strong = b;
  for (Player& p : strong.players) p.ratings.fill(80.0);
  Side weak = a;
  for (Player& p : weak.players) p.ratings.fill(20.0);
  EXPECT_EQ(win_line(weak, strong, false, {})[0], 0.999f);
  EXPECT_EQ(win_line(strong, weak, false, {})[0], 0.001f);
}

TEST(WinLine, WhoHasTheBall) {
  const Side a = test::average_side(1);
  auto after = [&](const Play& p) { return win_line(a, a, true, std::vector<Play>{p}).back(); };
  const float home = after(play(PlayKind::Jump, 1));
  const float away = after(play(PlayKind::Jump, 0));
  const float open = after(play(PlayKind::PeriodEnd, 0));
  ASSERT_GT(home, open);
  ASSERT_GT(open, away);
  // 600 seconds left in the second half, tied, home ball: logistic(1.702 x 0.5 / (11 x 0.5)).
  EXPECT_FLOAT_EQ(home, static_cast<float>(1.0 / (1.0 + std::exp(-1.702 * 0.5 / (11.0 * 0.5)))));

  struct Step {
    Play p;
    float expected;
  };
  const std::vector<Step> steps = {
      {play(PlayKind::Jump, 1), home},
      {play(PlayKind::FreeThrow, 0, true), home},   // a made free throw gives the ball away
      {play(PlayKind::FreeThrow, 1, false), open},  // a missed one leaves it open
      {play(PlayKind::Sub, 1), open},                // changes nothing
      {play(PlayKind::Rebound, 0), away},
      {play(PlayKind::Timeout, 1), away},
      {play(PlayKind::Shot, 0, true), home},
      {play(PlayKind::Shot, 1, false), open},
      {play(PlayKind::Foul, 0), open},
      {play(PlayKind::Turnover, 1), away},
      {play(PlayKind::MediaTimeout, 1), away},
      {play(PlayKind::PeriodEnd, 0), open},
  };
  std::vector<Play> plays;
  for (const Step& s : steps) plays.push_back(s.p);
  const auto line = win_line(a, a, true, plays);
  ASSERT_EQ(line.size(), steps.size() + 1);
  for (std::size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(line[i + 1], steps[i].expected) << i;
}

TEST(WinLine, ClockRunOut) {
  const Side a = test::average_side(1);
  auto at = [&](std::uint8_t period, float clock, std::uint16_t away, std::uint16_t home) {
    Play p = play(PlayKind::PeriodEnd, 0);
    p.period = period;
    p.clock = clock;
    p.score = {away, home};
    return win_line(a, a, true, std::vector<Play>{p}).back();
  };
  EXPECT_EQ(at(2, 0.0f, 70, 71), 1.0f);
  EXPECT_EQ(at(3, 0.0f, 80, 79), 0.0f);
  EXPECT_EQ(at(2, 0.0f, 70, 70), 0.5f);  // tied: an eighth of the game left, nobody has the ball
  // Half-time: half the game left, not run out. Down 10 at the half is not hopeless.
  EXPECT_GT(at(1, 0.0f, 40, 30), 0.0f);
  EXPECT_LT(at(1, 0.0f, 40, 30), 0.5f);
  EXPECT_EQ(at(2, 1.0f, 100, 20), 0.001f);  // clamped
}

TEST(ShootingOdds, MixAndMakes) {
  Effective e;
  e.r.fill(50.0);
  e.height = 78.0;
  const ShotOdds o = shooting_odds(e, Strategy{});
  EXPECT_NEAR(o.mix[0] + o.mix[1] + o.mix[2], 1.0, 1e-12);
  // Average ratings at 78 inches against a default defence: the base rates.
  EXPECT_NEAR(o.make[0], 0.55, 1e-12);
  EXPECT_NEAR(o.make[1], 0.35, 1e-12);
  EXPECT_NEAR(o.make[2], 0.31, 1e-12);
  EXPECT_NEAR(o.free_throw, 0.712, 1e-12);
  // Weights 0.35, 0.25, 0.4 before the division.
  EXPECT_NEAR(o.mix[0], 0.35, 1e-12);
  EXPECT_NEAR(o.mix[1], 0.25, 1e-12);
  EXPECT_NEAR(o.mix[2], 0.40, 1e-12);

  Strategy perimeter;
  perimeter.focus = Focus::Perimeter;
  perimeter.defense = Defense::Zone;       // his own side's defence plays no part
  perimeter.closeouts = Closeouts::Hard;
  const ShotOdds p = shooting_odds(e, perimeter);
  const double rim = 0.35 * 0.85, three = 0.4 * 1.3;
  EXPECT_NEAR(p.mix[2], three / (rim + 0.25 + three), 1e-12);
  EXPECT_EQ(p.make, o.make);
}

// The make chances bit for bit as written: base log-odds ln(0.55 / 0.45) and so on, the
// rating terms after them in the order given, the iq term last.
TEST(ShootingOdds, MakeChancesExactlyAsWritten) {
  auto L = [](double x) { return 1.0 / (1.0 + std::exp(-x)); };
  struct Case {
    double rating;
    double height;
  } cases[] = {{43.5, 78.0}, {60.0, 81.0}, {71.0, 74.0}, {50.0, 78.0}};
  for (const Case& c : cases) {
    Effective e;
    e.r.fill(c.rating);
    e.height = c.height;
    const ShotOdds o = shooting_odds(e, Strategy{});
    const double r = c.rating, h = c.height;
    const double iq = 0.025 * (r - 50.0) / 10.0;
    EXPECT_EQ(o.make[0], L(std::log(0.55 / 0.45) + 0.19 * (0.7 * r + 0.3 * r - 50.0) / 10.0 + 0.025 * (h - 78.0) + iq))
        << c.rating;
    EXPECT_EQ(o.make[1], L(std::log(0.35 / 0.65) + 0.17 * (r - 50.0) / 10.0 + 0.01 * (h - 78.0) + iq)) << c.rating;
    EXPECT_EQ(o.make[2], L(std::log(0.31 / 0.69) + 0.165 * (r - 50.0) / 10.0 + iq)) << c.rating;
    EXPECT_EQ(o.free_throw, L(std::log(0.712 / 0.288) + 0.3 * (r - 50.0) / 10.0)) << c.rating;
  }
}

TEST(ShootingOdds, TiredPlayersShootWorse) {
  Game g;
  LiveRun r = run(g, {}, StopMode::Pause);
  SimState s = r.state;
  const double before = live_game_view(s).odds[0].odds.make[2];
  s.teams[kUser].energy[0] = 50.0;
  const ShotOdds tired = live_game_view(s).odds[0].odds;
  Effective e = effective_of_player(s.teams[kUser], 0);
  EXPECT_EQ(e.r[rating::three], g.home.players[0].ratings[rating::three] - 5.0);
  EXPECT_LT(tired.make[2], before);
  EXPECT_EQ(tired, shooting_odds(e, s.teams[kUser].strategy));
}

std::vector<std::string> keys(const json::Value& v) {
  std::vector<std::string> out;
  for (const auto& [k, value] : *v.object()) out.push_back(k);
  return out;
}

TEST(LiveViewJson, KeysInOrder) {
  Game g;
  LiveRun r = run(g, calls(40), StopMode::Pause);
  r.state.teams[kUser].matchups = {{1, 100}};
  r.state.teams[kUser].featured = 3;
  const std::string text = live_view_json(live_game_view(r.state));
  auto parsed = json::parse(text);
  ASSERT_TRUE(parsed.has_value()) << parsed.error();
  const json::Value& v = *parsed;
  EXPECT_EQ(keys(v), (std::vector<std::string>{"period", "clock", "ball", "over", "teams", "plays", "calls", "advice",
                                               "auto_subs", "odds", "win"}));
  const json::Value& home = (*v.find("teams")->array())[1];
  EXPECT_EQ(keys(home), (std::vector<std::string>{"court", "bench", "points", "periods", "team_fouls", "timeouts",
                                                  "strategy", "lines", "guarding", "matchups", "double", "feature"}));
  EXPECT_EQ(keys((*home.find("court")->array())[0]), (std::vector<std::string>{"id", "slot", "energy", "fouls"}));
  EXPECT_EQ(keys((*home.find("bench")->array())[0]), (std::vector<std::string>{"id", "energy", "fouls", "out"}));
  EXPECT_EQ(keys((*home.find("matchups")->array())[0]), (std::vector<std::string>{"defender", "man"}));
  EXPECT_NE(text.find(R"("matchups":[{"defender":1,"man":100}],"double":null,"feature":3})"), std::string::npos);
  EXPECT_NE(text.find(R"("slot":"PG")"), std::string::npos);
  const json::Value& odds = (*v.find("odds")->array())[0];
  EXPECT_EQ(keys(odds), (std::vector<std::string>{"id", "odds"}));
  EXPECT_EQ(keys(*odds.find("odds")), (std::vector<std::string>{"mix", "make", "free_throw"}));
  EXPECT_EQ(text.find(R"("position":"PG")"), std::string::npos);
  EXPECT_NE(text.find(R"({"player_id":1,"position":null,"started":true)"), std::string::npos);
  EXPECT_EQ(v.find("win")->array()->size(), v.find("plays")->array()->size() + 1);
  EXPECT_EQ(text.rfind(R"({"period":1,"clock":)", 0), 0u);
}

}  // namespace
}  // namespace quill
