// The engine's behaviour in one number. A fixed list of seeded games, between them reaching every
// value of every strategy setting, home and neutral sites, and coached games replayed from their
// action lists, is hashed whole (every play and every box line) and compared with the committed
// signature. Any change of how games are played changes it: when the change is intended, put the
// new value in tests/sim/signature.txt (QUILL_SIGNATURE_UPDATE=1 writes it) and name it in the
// commit message.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "engine/sim/coached.hpp"
#include "engine/sim/game.hpp"
#include "engine/sim/live_game.hpp"
#include "tests/sim/fixtures.hpp"

namespace quill {
namespace {

constexpr std::uint64_t kSeed = 20261215;
const std::string kSignatureFile = std::string(QUILL_SOURCE_DIR) + "/tests/sim/signature.txt";

// FNV-1a over every result text, in the order the games are played.
struct Signature {
  std::uint64_t h = 0xcbf29ce484222325ULL;
  void add(std::string_view text) {
    for (unsigned char c : text) h = (h ^ c) * 0x100000001b3ULL;
    h = (h ^ 0xff) * 0x100000001b3ULL;  // keeps "ab","c" apart from "a","bc"
  }
};

// Sets setting `which` (0-19: the eleven single settings, the four set weights, the five
// rules) of `s` to value `v` modulo its count.
void set_setting(Strategy& s, int which, int v) {
  auto put = [v]<class E>(E& field, int count) { field = static_cast<E>(v % count); };
  switch (which) {
    case 0: put(s.tempo, 5); break;
    case 1: put(s.focus, 3); break;
    case 2: put(s.defense, 4); break;
    case 3: put(s.diet, 3); break;
    case 4: put(s.movement, 3); break;
    case 5: put(s.glass, 3); break;
    case 6: put(s.coverage, 4); break;
    case 7: put(s.help, 3); break;
    case 8: put(s.closeouts, 3); break;
    case 9: put(s.hands, 3); break;
    case 10: put(s.contact, 3); break;
    case 11: put(s.sets.pick_and_roll, 3); break;
    case 12: put(s.sets.post_up, 3); break;
    case 13: put(s.sets.isolation, 3); break;
    case 14: put(s.sets.spot_up, 3); break;
    case 15: put(s.rules.protect, 3); break;
    case 16: put(s.rules.chase, 3); break;
    case 17: put(s.rules.fouls, 3); break;
    case 18: put(s.rules.rest, 3); break;
    case 19: put(s.rules.garbage, 3); break;
  }
}
constexpr int kSettings = 20;
constexpr int kMostValues = 5;

// The next thing the coach does at stop `k`, shaped by who is on the floor; refused ones are
// dropped by the caller, so the script needs no knowledge of the rules.
std::vector<Action> coach_moves(const SimState& s, std::uint8_t user, std::int64_t first_id,
                                std::int64_t opp_first_id, std::uint32_t k) {
  const TeamState& t = s.teams[user];
  std::vector<std::int64_t> floor, bench;
  for (std::size_t i = 0; i < t.slot_of.size(); ++i)
    (t.slot_of[i] == kNotOnFloor ? bench : floor).push_back(first_id + static_cast<std::int64_t>(i));
  const std::int64_t on_floor = floor[k % floor.size()];
  switch (k % 12) {
    case 0:
      if (bench.empty()) return {};
      return {action::Sub{bench[k % bench.size()], on_floor}};
    case 1: return {action::Timeout{}};
    case 2: {
      Strategy plan;
      set_setting(plan, static_cast<int>(k / 12) % kSettings, static_cast<int>(k / 7));
      return {action::Strategy{plan}};
    }
    case 3: return {action::Feature{on_floor}};
    case 4: return {action::Double{opp_first_id + static_cast<std::int64_t>(k % 5)}};
    case 5: return {action::Matchups{{{floor[0], opp_first_id + 1}, {floor[1], opp_first_id}}}};
    case 6: return {action::AutoSubs{k % 24 == 6}};
    case 7: return {action::Switch{floor[0], floor[floor.size() - 1]}};
    case 8: return {action::Feature{std::nullopt}, action::Double{std::nullopt}, action::Matchups{{}}};
    default: return {};
  }
}

// A whole coached game built one stop at a time, then replayed from its action list; both
// runs must end alike.
std::string coached_game(const Side& away, const Side& home, bool neutral, std::uint8_t user, std::uint64_t game) {
  const std::int64_t first_id = user == 0 ? 1 : 101;
  const std::int64_t opp_first_id = user == 0 ? 101 : 1;
  std::vector<Action> actions;
  auto run = [&](const std::vector<Action>& list, StopMode until) {
    Rng rng = test::game_rng(kSeed, game);
    return resume_live_game(away, home, neutral, rng, user, list, until);
  };
  auto stop = run(actions, StopMode::Pause);
  EXPECT_TRUE(stop.has_value()) << stop.error();
  for (std::uint32_t k = 0; stop && !stop->result; ++k) {
    const std::vector<Action> before = stop->state.actions;
    std::vector<Action> next = before;
    for (const Action& a : coach_moves(stop->state, user, first_id, opp_first_id, k)) next.push_back(a);
    // The trip itself: a play call some of the time (refused when it doesn't fit the ball), else the staff.
    next.push_back(action::Call{static_cast<PlayCall>(k % 7)});
    auto tried = run(next, StopMode::Pause);
    if (!tried) {
      next = before;
      next.push_back(action::Staff{});
      tried = run(next, StopMode::Pause);
    }
    EXPECT_TRUE(tried.has_value()) << tried.error();
    stop = std::move(tried);
  }
  if (!stop || !stop->result) return {};
  const std::string played = test::result_json(*stop->result);
  auto replay = run(stop->state.actions, StopMode::End);
  EXPECT_TRUE(replay.has_value() && replay->result.has_value());
  if (replay && replay->result) {
    EXPECT_EQ(test::result_json(*replay->result), played);
  }
  return played + fmt::format("actions {}", stop->state.actions.size());
}

std::uint64_t behaviour_signature() {
  Signature sig;
  Rng build = rng_from_seed(kSeed);
  std::uint64_t game = 0;
  // Every value of every setting, on one side or the other, at home and on neutral floors.
  for (int which = 0; which < kSettings; ++which) {
    for (int v = 0; v < kMostValues; ++v) {
      Side away = test::random_side(build, 1), home = test::random_side(build, 101);
      away.strategy = Strategy{}, home.strategy = Strategy{};
      set_setting(away.strategy, which, v);
      set_setting(home.strategy, which, v + 1);
      Rng rng = test::game_rng(kSeed, game++);
      sig.add(test::result_json(simulate_game(away, home, v % 2 == 1, rng)));
    }
  }
  // Random whole strategies, and two average sides.
  for (int i = 0; i < 20; ++i) {
    const Side away = test::random_side(build, 1), home = test::random_side(build, 101);
    Rng rng = test::game_rng(kSeed, game++);
    sig.add(test::result_json(simulate_game(away, home, i % 3 == 0, rng)));
  }
  {
    Rng rng = test::game_rng(kSeed, game++);
    sig.add(test::result_json(simulate_game(test::average_side(1), test::average_side(101), false, rng)));
  }
  // Coached games: each side, home and neutral.
  for (std::uint8_t user : {std::uint8_t{0}, std::uint8_t{1}}) {
    for (bool neutral : {false, true}) {
      const Side away = test::random_side(build, 1), home = test::random_side(build, 101);
      sig.add(coached_game(away, home, neutral, user, game++));
    }
  }
  return sig.h;
}

TEST(Signature, MatchesTheCommittedValue) {
  const std::string got = fmt::format("{:016x}", behaviour_signature());
  std::cout << "behaviour signature " << got << "\n";
  if (std::getenv("QUILL_SIGNATURE_UPDATE")) {
    std::ofstream(kSignatureFile) << got << "\n";
    GTEST_SKIP() << "wrote " << got << " to " << kSignatureFile;
  }
  std::ifstream in(kSignatureFile);
  std::string committed;
  in >> committed;
  EXPECT_EQ(got, committed) << "the engine plays different games: if that is intended, write " << got << " to "
                            << kSignatureFile << " and name the new value in the commit message";
}

// The signature depends on nothing but the inputs: a second run in the same process agrees.
TEST(Signature, IsTheSameOnASecondRun) { EXPECT_EQ(behaviour_signature(), behaviour_signature()); }

}  // namespace
}  // namespace quill
