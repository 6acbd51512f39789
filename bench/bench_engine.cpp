// The engine's basic costs: the random draws every game makes by the thousand, and the record
// forms that carry a coached game (its two sides, its action list) and a game's plays. Where a
// general-purpose JSON library is present, it parses the same plays text side by side.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/json/json.hpp"
#include "engine/records/action.hpp"
#include "engine/records/play.hpp"
#include "engine/records/side.hpp"
#include "engine/rng.hpp"

#if QUILL_HAVE_NLOHMANN
#include <nlohmann/json.hpp>
#endif

namespace {

using namespace quill;

// --- draws -------------------------------------------------------------------------------------

void BM_Uniform(benchmark::State& state) {
  // The fixed key gives every run the same sequence of draws, and its last number sets this stream
  // apart from those of the other draw benchmarks.
  Rng rng = rng_from_seed(mix_key({1, 2, 3}));
  for (auto _ : state) benchmark::DoNotOptimize(rng.uniform());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Uniform);

void BM_Range(benchmark::State& state) {
  Rng rng = rng_from_seed(mix_key({1, 2, 4}));
  // The registered argument is the upper bound, so a small range (9) and a large one (999999) are
  // timed separately.
  const auto hi = static_cast<std::int32_t>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(rng.range(0, hi));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Range)->Arg(9)->Arg(999999);

void BM_Normal(benchmark::State& state) {
  Rng rng = rng_from_seed(mix_key({1, 2, 5}));
  for (auto _ : state) benchmark::DoNotOptimize(rng.normal());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Normal);

void BM_PickWeighted(benchmark::State& state) {
  Rng rng = rng_from_seed(mix_key({1, 2, 6}));
  std::vector<double> weights;
  // The weights repeat 1, 2, 3, 4, so five entries are 1, 2, 3, 4, 1 with a sum of 11. They are
  // built before the loop, which leaves only the pick in the timing.
  for (std::int64_t i = 0; i < state.range(0); ++i) weights.push_back(1.0 + static_cast<double>(i % 4));
  for (auto _ : state) benchmark::DoNotOptimize(rng.pick_weighted(weights));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PickWeighted)->Arg(3)->Arg(5)->Arg(13);

// --- fixtures ----------------------------------------------------------------------------------

Side make_side(std::int64_t first_id) {
  // Seeding from the first id makes a side repeatable. The callers' 1 and 100 give ids 1 to 13 and
  // 100 to 112, so the two sides share no player.
  Rng rng = rng_from_seed(static_cast<std::uint64_t>(first_id));
  Side s;
  for (std::int64_t i = 0; i < 13; ++i) {
    Player p;
    p.id = first_id + i;
    p.listed = kPositions[static_cast<std::size_t>(i % 5)];
    p.height = rng.range(70, 86);
    // Whole draws divided by ten give ratings from 25.0 to 78.0 in steps of a tenth, so the
    // written numbers stay short.
    for (auto& r : p.ratings) r = static_cast<double>(rng.range(250, 780)) / 10.0;
    p.condition = static_cast<std::uint8_t>(rng.range(80, 100));
    p.role = static_cast<Role>(rng.range(0, 5));
    s.players.push_back(p);
    // The first ten players get 32, 29 and so on down to 5 minutes, the last three none. Without
    // the cut at ten, the twelfth player's 32 - 33 = -1 would wrap to 255 in the unsigned byte.
    s.minutes.push_back(static_cast<std::uint8_t>(i < 10 ? 32 - 3 * i : 0));
  }
  s.strategy.tempo = Tempo::Fast;
  return s;
}

// About what one game writes: 400 plays, a quarter of them shots with spots.
std::vector<Play> make_plays() {
  Rng rng = rng_from_seed(99);
  std::vector<Play> plays;
  float clock = 1200.0f;
  std::array<std::uint16_t, 2> score{};
  for (int i = 0; i < 400; ++i) {
    Play p;
    p.period = static_cast<std::uint8_t>(i < 200 ? 1 : 2);
    // A play takes up to 12 seconds, about 6 on average, so 200 plays use roughly the 1200 seconds
    // the clock starts from. It starts again when it would fall below zero.
    clock -= static_cast<float>(rng.uniform() * 12.0);
    if (clock < 0.0f) clock = 1200.0f;
    p.clock = clock;
    p.team = static_cast<std::uint8_t>(rng.range(0, 1));
    p.kind = static_cast<PlayKind>(rng.range(0, 9));
    p.player = 100 + rng.range(0, 25);
    // Only shots make these further draws and fill these fields, so changing how often they occur
    // also shifts every play after them in the stream.
    if (p.kind == PlayKind::Shot) {
      p.made = rng.uniform() < 0.45;
      p.zone = static_cast<Zone>(rng.range(0, 2));
      p.set = static_cast<PlaySet>(rng.range(0, 7));
      p.spot = std::array<float, 2>{static_cast<float>(rng.uniform() * 50.0), static_cast<float>(rng.uniform() * 30.0)};
      p.defender = 100 + rng.range(0, 25);
      if (p.made) score[p.team] = static_cast<std::uint16_t>(score[p.team] + 2);
    }
    // Each play carries the running score, with its own basket already counted.
    p.score = score;
    plays.push_back(p);
  }
  return plays;
}

std::vector<Action> make_actions() {
  std::vector<Action> actions;
  for (int i = 0; i < 150; ++i) {
    // 150 actions make 25 rounds of six: 25 each of Sub, Call, Matchups and Strategy, and 50 of
    // Staff, which takes both remaining cases.
    switch (i % 6) {
      case 0: actions.push_back(action::Sub{i, i + 1}); break;
      case 1: actions.push_back(action::Call{PlayCall::PickAndRoll}); break;
      case 2: actions.push_back(action::Matchups{{{1, 21}, {2, 22}}}); break;
      case 3: actions.push_back(action::Strategy{}); break;
      default: actions.push_back(action::Staff{}); break;
    }
  }
  return actions;
}

// --- sides -------------------------------------------------------------------------------------

void BM_WriteSidePair(benchmark::State& state) {
  const Side away = make_side(1), home = make_side(100);
  std::size_t bytes = 0;
  for (auto _ : state) {
    // The string is built and freed inside the loop, so its allocation is part of the measured
    // cost.
    std::string text = write_side_pair_json(away, home);
    bytes += text.size();
    benchmark::DoNotOptimize(text);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_WriteSidePair);

void BM_ReadSidePairText(benchmark::State& state) {
  // The text is written once, outside the timing, so the byte count below is simply its length
  // times the iterations.
  const std::string text = write_side_pair_json(make_side(1), make_side(100));
  for (auto _ : state) {
    auto pair = parse_side_pair_json(text);
    benchmark::DoNotOptimize(pair);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadSidePairText);

void BM_ReadSidePairValue(benchmark::State& state) {
  const std::string text = write_side_pair_json(make_side(1), make_side(100));
  // Parsing happens before the loop, so only the step from the parsed value to a SidePair is
  // timed. The rate still counts the bytes of the text, which lets it stand beside
  // BM_ReadSidePairText.
  const json::Value value = json::parse(text).value();
  for (auto _ : state) {
    auto pair = json::read_value<SidePair>(value, read_side_pair);
    benchmark::DoNotOptimize(pair);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadSidePairValue);

// --- plays -------------------------------------------------------------------------------------

void BM_WritePlays(benchmark::State& state) {
  const std::vector<Play> plays = make_plays();
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string text = write_play_list_json(plays);
    bytes += text.size();
    benchmark::DoNotOptimize(text);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
  // Bytes and plays are both reported, so the speed can be read per byte of text or per record.
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(plays.size()));
}
BENCHMARK(BM_WritePlays);

void BM_ReadPlays(benchmark::State& state) {
  const std::vector<Play> plays = make_plays();
  // make_plays uses a fixed seed, so this is the same text that BM_WritePlays produces.
  const std::string text = write_play_list_json(plays);
  for (auto _ : state) {
    auto back = parse_play_json(text);
    benchmark::DoNotOptimize(back);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(plays.size()));
}
BENCHMARK(BM_ReadPlays);

#if QUILL_HAVE_NLOHMANN
// The peer only builds a document; reading records from it would cost more on top.
void BM_PeerParsePlays(benchmark::State& state) {
  const std::string text = write_play_list_json(make_plays());
  for (auto _ : state) {
    auto doc = nlohmann::json::parse(text);
    benchmark::DoNotOptimize(doc);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  // The 400 is the number of plays make_plays builds; the list is not kept here, so the two must
  // be changed together.
  state.SetItemsProcessed(state.iterations() * 400);
}
BENCHMARK(BM_PeerParsePlays);
#endif

// --- actions -----------------------------------------------------------------------------------

void BM_ReadActionList(benchmark::State& state) {
  const std::string text = write_action_list_json(make_actions());
  for (auto _ : state) {
    auto back = parse_action_list_json(text);
    benchmark::DoNotOptimize(back);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  // The 150 repeats the loop count of make_actions and must follow it, or the items per second
  // will be wrong.
  state.SetItemsProcessed(state.iterations() * 150);
}
BENCHMARK(BM_ReadActionList);

}  // namespace

BENCHMARK_MAIN();
