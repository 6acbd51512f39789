// The cost of a game: simulate_game on one core with two average sides (games per second,
// beside the same with random sides and strategies), and one resume_live_game call that
// replays a whole coached game from its full action list. The checksum line names the
// behaviour: a changed checksum means the engine plays different games.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <array>
#include <cstdint>
#include <vector>

#include "engine/sim/game.hpp"
#include "engine/sim/live_game.hpp"

namespace {

using namespace quill;

// finishing post mid three ft handle passing iq orb drb perd intd ath stamina
constexpr std::array<std::array<double, kRatingCount>, 5> kShape = {{
    {48, 35, 52, 56, 58, 62, 62, 56, 35, 40, 56, 38, 56, 55},
    {50, 38, 54, 57, 56, 55, 52, 52, 40, 44, 55, 42, 56, 54},
    {52, 45, 50, 50, 52, 50, 48, 50, 48, 52, 52, 50, 54, 52},
    {54, 56, 46, 42, 48, 42, 44, 48, 58, 58, 45, 58, 50, 50},
    {56, 60, 42, 34, 45, 36, 40, 46, 62, 62, 40, 62, 48, 48},
}};
constexpr std::int32_t kHeight[5] = {74, 76, 79, 81, 83};
constexpr std::uint8_t kMinutes[10] = {32, 31, 30, 29, 28, 20, 14, 9, 5, 2};

Side average_side(std::int64_t first_id) {
  Side s;
  for (int i = 0; i < 10; ++i) {
    Player p;
    p.id = first_id + i;
    p.listed = static_cast<Position>(i % 5);
    p.height = kHeight[i % 5];
    for (std::size_t r = 0; r < kRatingCount; ++r) p.ratings[r] = kShape[i % 5][r] + (i < 5 ? 1.5 : -1.5);
    s.players.push_back(p);
    s.minutes.push_back(kMinutes[i]);
  }
  return s;
}

Side random_side(Rng& rng, std::int64_t first_id) {
  Side s = average_side(first_id);
  for (Player& p : s.players)
    for (double& r : p.ratings) r = 30.0 + 40.0 * rng.uniform();
  s.strategy.tempo = static_cast<Tempo>(rng.range(0, 4));
  s.strategy.defense = static_cast<Defense>(rng.range(0, 3));
  s.strategy.coverage = static_cast<Coverage>(rng.range(0, 3));
  s.strategy.glass = static_cast<Glass>(rng.range(0, 2));
  return s;
}

Rng game_rng(std::uint64_t game) { return rng_from_seed(mix_key({20270101, 0x9a3e0000ULL, game})); }

void BM_SimulateGame(benchmark::State& state) {
  const Side away = average_side(1), home = average_side(101);
  std::uint64_t game = 0, points = 0;
  for (auto _ : state) {
    Rng rng = game_rng(game++);
    const GameResult r = simulate_game(away, home, false, rng);
    points += r.away_pts + r.home_pts;
    benchmark::DoNotOptimize(r);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
  state.counters["points/game"] = static_cast<double>(points) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SimulateGame)->Unit(benchmark::kMicrosecond);

void BM_SimulateGameRandomSides(benchmark::State& state) {
  std::vector<std::pair<Side, Side>> pairs;
  Rng build = rng_from_seed(5);
  for (int i = 0; i < 64; ++i) pairs.emplace_back(random_side(build, 1), random_side(build, 101));
  std::uint64_t game = 0;
  for (auto _ : state) {
    const auto& p = pairs[game % pairs.size()];
    Rng rng = game_rng(game++);
    benchmark::DoNotOptimize(simulate_game(p.first, p.second, false, rng));
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_SimulateGameRandomSides)->Unit(benchmark::kMicrosecond);

// One call of a finished coached game: the whole game replayed from its stored action list.
void BM_ResumeLiveGameFullReplay(benchmark::State& state) {
  const Side away = average_side(1), home = average_side(101);
  Rng first = game_rng(7);
  auto full = resume_live_game(away, home, false, first, 1, {}, StopMode::End);
  if (!full) {
    state.SkipWithError(full.error().c_str());
    return;
  }
  const std::vector<Action> actions = full->state.actions;
  for (auto _ : state) {
    Rng rng = game_rng(7);
    auto run = resume_live_game(away, home, false, rng, 1, actions, StopMode::Pause);
    benchmark::DoNotOptimize(run);
  }
  state.counters["actions"] = static_cast<double>(actions.size());
}
BENCHMARK(BM_ResumeLiveGameFullReplay)->Unit(benchmark::kMicrosecond);

// A fixed list of seeded games and a checksum of their scores, possessions and box scores.
void BM_Checksum(benchmark::State& state) {
  const Side away = average_side(1), home = average_side(101);
  std::uint64_t sum = 0;
  for (auto _ : state) {
    sum = 0x9e3779b97f4a7c15ULL;
    for (std::uint64_t g = 0; g < 100; ++g) {
      Rng rng = game_rng(g);
      const GameResult r = simulate_game(away, home, g % 7 == 0, rng);
      auto mix = [&](std::uint64_t v) { sum = splitmix_step(sum ^ v); };
      mix(r.away_pts), mix(r.home_pts), mix(r.away_poss), mix(r.home_poss), mix(r.plays.size());
      for (const auto* lines : {&r.away_lines, &r.home_lines})
        for (const BoxLine& l : *lines) mix(l.pts), mix(l.fga), mix(l.ast), mix(l.drb), mix(l.pf);
    }
  }
  state.SetLabel(fmt::format("checksum {:016x}", sum));
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 100);
}
BENCHMARK(BM_Checksum)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
