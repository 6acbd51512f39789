// A game is a pure function of its sides, its key and, when coached, its actions.
#include <gtest/gtest.h>

#include <thread>

#include "engine/sim/coached.hpp"
#include "engine/sim/game.hpp"
#include "engine/sim/game_loop.hpp"
#include "engine/sim/live_game.hpp"
#include "engine/sim/setup.hpp"
#include "tests/sim/fixtures.hpp"

namespace quill {
namespace {

struct Pair {
  Side away, home;
};

Pair random_pair(std::uint64_t seed) {
  Rng build = rng_from_seed(mix_key({seed, 99}));
  Pair p{test::random_side(build, 1000), test::random_side(build, 2000)};
  return p;
}

std::string simulate_json(const Pair& p, std::uint64_t seed, bool neutral = false) {
  Rng rng = test::game_rng(seed, 42);
  return test::result_json(simulate_game(p.away, p.home, neutral, rng));
}

TEST(Determinism, SameSidesAndKeyGiveTheSameBytes) {
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    const Pair p = random_pair(seed);
    const std::string first = simulate_json(p, seed);
    EXPECT_EQ(first, simulate_json(p, seed)) << "seed " << seed;
    EXPECT_NE(first, simulate_json(p, seed + 1000)) << "another key plays another game";
  }
}

TEST(Determinism, CopiedSidesPlayTheSameGame) {
  // Nothing may depend on where the sides live in memory.
  const Pair p = random_pair(5);
  const std::string first = simulate_json(p, 5);
  const Pair copy = p;
  EXPECT_EQ(first, simulate_json(copy, 5));
}

// Games played side by side on several threads come out as they do one after another.
TEST(Determinism, ThreadsDoNotChangeGames) {
  constexpr std::uint64_t kGames = 32;
  std::vector<Pair> pairs;
  std::vector<std::string> alone;
  for (std::uint64_t g = 0; g < kGames; ++g) {
    pairs.push_back(random_pair(g));
    alone.push_back(simulate_json(pairs.back(), g));
  }
  std::vector<std::string> together(kGames);
  std::vector<std::thread> threads;
  for (std::uint64_t t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      for (std::uint64_t g = t; g < kGames; g += 4) together[g] = simulate_json(pairs[g], g);
    });
  for (auto& th : threads) th.join();
  EXPECT_EQ(together, alone);
}

// The games a thread played before (whose seatings it may keep) change nothing: each game
// played after every other one (first on neutral floors, then as before), in reverse order, on
// a fresh thread.
TEST(Determinism, EarlierGamesOnTheThreadDoNotChangeGames) {
  constexpr std::uint64_t kGames = 24;
  std::vector<Pair> pairs;
  std::vector<std::string> alone;
  for (std::uint64_t g = 0; g < kGames; ++g) {
    pairs.push_back(random_pair(g + 500));
    std::thread([&] { alone.push_back(simulate_json(pairs.back(), g)); }).join();
  }
  std::vector<std::string> after(kGames);
  std::thread([&] {
    for (int round = 0; round < 2; ++round)
      for (std::uint64_t g = kGames; g-- > 0;) after[g] = simulate_json(pairs[g], g, round == 0);
  }).join();
  EXPECT_EQ(after, alone);
}

// A coached game left to the staff throughout is the game nobody coached.
TEST(Determinism, StaffCoachedGameIsTheSimulatedGame) {
  for (std::uint64_t seed = 1; seed <= 10; ++seed) {
    const Pair p = random_pair(seed);
    for (std::uint8_t user = 0; user < 2; ++user) {
      Rng rng = test::game_rng(seed, 42);
      auto run = resume_live_game(p.away, p.home, false, rng, user, {}, StopMode::End);
      ASSERT_TRUE(run.has_value()) << run.error();
      ASSERT_TRUE(run->result.has_value());
      EXPECT_EQ(test::result_json(*run->result), simulate_json(p, seed)) << "seed " << seed << " user " << int(user);
      // One staff action per trip, and nothing else.
      const auto& actions = run->state.actions;
      EXPECT_EQ(actions.size(), run->result->away_poss + run->result->home_poss);
      for (const Action& a : actions) EXPECT_TRUE(std::holds_alternative<action::Staff>(a));
    }
  }
}

// Chooses the user's next moves from the state at a stop, so that a long and varied action list
// can be built the way a user would build it.
std::vector<Action> next_moves(const SimState& s, std::uint64_t step) {
  const std::uint8_t user = *s.user;
  const TeamState& mine = s.teams[user];
  const TeamState& theirs = s.teams[other_side(user)];
  std::vector<Action> out;
  switch (step % 11) {
    case 0: {  // a substitution from the bench
      for (std::size_t i = 0; i < mine.slot_of.size(); ++i) {
        if (mine.slot_of[i] == kNotOnFloor && mine.fouls[i] < kFoulOut) {
          out.push_back(action::Sub{player_at(mine, i).id, player_in_slot(mine, step % 5).id});
          break;
        }
      }
      break;
    }
    case 1: out.push_back(action::Switch{player_in_slot(mine, 0).id, player_in_slot(mine, 1).id}); break;
    case 2: {
      Strategy st = mine.strategy;
      st.tempo = static_cast<Tempo>(step % 5);
      st.defense = static_cast<Defense>(step % 4);
      st.glass = Glass::Crash;
      out.push_back(action::Strategy{st});
      break;
    }
    case 3: out.push_back(action::Feature{player_in_slot(mine, step % 5).id}); break;
    case 4: out.push_back(action::Double{player_in_slot(theirs, step % 5).id}); break;
    case 5:
      out.push_back(action::Matchups{{{player_in_slot(mine, 0).id, player_in_slot(theirs, 2).id},
                                      {player_in_slot(mine, 3).id, player_in_slot(theirs, 4).id}}});
      break;
    case 6: out.push_back(action::AutoSubs{step % 22 == 6 ? false : true}); break;
    case 7:
      if (mine.timeouts > 1) out.push_back(action::Timeout{});
      break;
    default: break;
  }
  const auto calls = open_calls(s.possession == user);
  if (step % 3 == 0) out.push_back(action::Staff{});
  else out.push_back(action::Call{calls[step % calls.size()]});
  return out;
}

std::uint32_t possessions(const SimState& s) { return s.teams[0].possessions + s.teams[1].possessions; }

TEST(Determinism, CoachedReplayKeepsEveryEarlierPlay) {
  const Pair p = random_pair(11);
  std::vector<Action> actions;
  std::vector<Play> before;
  std::uint32_t poss_before = 0;
  bool ended = false;
  for (std::uint64_t step = 0; step < 400; ++step) {
    Rng rng = test::game_rng(11, 7);
    auto run = resume_live_game(p.away, p.home, false, rng, 1, actions, StopMode::Pause);
    ASSERT_TRUE(run.has_value()) << run.error() << " at step " << step;
    const SimState& s = run->state;
    // What was played before is still there, in the same order.
    ASSERT_GE(s.plays.size(), before.size());
    ASSERT_TRUE(std::equal(before.begin(), before.end(), s.plays.begin())) << "step " << step;
    if (step > 0) {
      EXPECT_EQ(possessions(s), poss_before + 1) << "one call or staff action, one possession";
    }
    EXPECT_EQ(s.actions.size(), actions.size()) << "pause appends nothing";
    ended = run->result.has_value();
    if (ended) break;
    before = s.plays;
    poss_before = possessions(s);
    for (Action& a : next_moves(s, step)) actions.push_back(std::move(a));
  }

  ASSERT_TRUE(ended) << "the coached game reached its end";

  // The whole list replays to the same game every time, and the end mode only appends.
  Rng a = test::game_rng(11, 7);
  Rng b = test::game_rng(11, 7);
  auto first = resume_live_game(p.away, p.home, false, a, 1, actions, StopMode::End);
  auto second = resume_live_game(p.away, p.home, false, b, 1, actions, StopMode::End);
  ASSERT_TRUE(first.has_value() && second.has_value());
  ASSERT_TRUE(first->result && second->result);
  EXPECT_EQ(test::result_json(*first->result), test::result_json(*second->result));
  EXPECT_EQ(first->state.actions, second->state.actions);
  ASSERT_GE(first->state.actions.size(), actions.size());
  EXPECT_TRUE(std::equal(actions.begin(), actions.end(), first->state.actions.begin()));
  // A coached game differs from the staff's game.
  EXPECT_NE(test::result_json(*first->result), simulate_json(p, 11));
}

// A state renewed in place of another game plays the game a new state plays, whatever that game
// left in it: nothing, a finished game of other sides, or a coached game stopped half-way with
// its user, actions, featured and doubled players, matchups, strategy and substitutions taken
// over. Renewed twice in a row as well, from sides of more and fewer players.
TEST(Determinism, RenewedStatePlaysTheNewStatesGame) {
  const Pair p = random_pair(21), other = random_pair(22), coached = random_pair(23);
  ASSERT_NE(p.away.players.size(), other.away.players.size());
  const auto play_new = [](const Pair& sides) {
    Rng rng = test::game_rng(21, 3);
    SimState s = new_game_state(sides.away, sides.home, true, rng);
    run_game_loop(s);
    return test::result_json(finish_game(s));
  };

  std::vector<Action> actions;
  for (std::uint64_t step = 0; step < 60; ++step) {
    Rng rng = test::game_rng(23, 7);
    auto run = resume_live_game(coached.away, coached.home, false, rng, 1, actions, StopMode::Pause);
    ASSERT_TRUE(run.has_value() && !run->result) << "step " << step;
    for (Action& a : next_moves(run->state, step)) actions.push_back(std::move(a));
  }
  Rng coached_rng = test::game_rng(23, 7);
  auto stopped = resume_live_game(coached.away, coached.home, false, coached_rng, 1, actions, StopMode::Pause);
  ASSERT_TRUE(stopped.has_value() && !stopped->result);

  struct Case {
    const char* name;
    SimState left;
  };
  std::vector<Case> cases;
  cases.push_back({"a state never played", SimState{}});
  {
    Rng rng = test::game_rng(22, 3);
    SimState s = new_game_state(other.away, other.home, false, rng);
    run_game_loop(s);
    (void)finish_game(s);
    cases.push_back({"a finished game of other sides", std::move(s)});
  }
  cases.push_back({"a coached game stopped half-way", std::move(stopped->state)});
  for (Case& c : cases) {
    for (const Pair* sides : {&other, &p}) {
      Rng rng = test::game_rng(21, 3);
      renew_game_state(c.left, sides->away, sides->home, true, rng);
      run_game_loop(c.left);
      EXPECT_EQ(test::result_json(finish_game(c.left)), play_new(*sides)) << c.name;
    }
  }
}

}  // namespace
}  // namespace quill
