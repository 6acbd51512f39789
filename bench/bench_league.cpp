// League formulas at league sizes: a season's schedule and the NET over that season, for a
// typical league (365 programs) and the largest a universe allows (512).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/league/net.hpp"
#include "engine/league/schedule.hpp"
#include "engine/rng.hpp"

namespace {

using namespace quill;

// Builds the same league on every run, because the seed depends on n alone. With conferences of
// 12, 365 programs make 30 full ones and a last one of 5, while 512 make 42 and a last one of 8.
std::vector<ScheduleProgram> league(std::size_t n) {
  Rng rng = rng_from_seed(finish_key(n));
  std::vector<ScheduleProgram> out;
  for (std::size_t i = 0; i < n; ++i) {
    ScheduleProgram p;
    p.id = static_cast<std::int64_t>(i + 1);
    p.conference_id = static_cast<std::int64_t>(i / 12 + 1);  // conferences of 12, the last one short
    p.lat = 25.0 + 23.0 * rng.uniform();
    p.lon = -123.0 + 53.0 * rng.uniform();
    p.prestige = rng.range(0, 99);
    out.push_back(p);
  }
  return out;
}

// Turns each scheduled game into two entries, one from each side, with the points swapped and the
// possessions shared. The venue is 1 for the home side, -1 for the away side and 0 for both on a
// neutral floor. The scores continue the random stream that the schedule has already drawn from.
std::vector<TeamGame> season(const std::vector<ScheduleProgram>& programs) {
  Rng rng = rng_from_seed(finish_key(2027));
  std::vector<TeamGame> out;
  for (const auto& g : generate_schedule(programs, 18, true, rng)) {
    const auto hp = static_cast<std::uint32_t>(rng.range(50, 95));
    const auto ap = static_cast<std::uint32_t>(rng.range(50, 95));
    const auto poss = static_cast<std::uint32_t>(rng.range(60, 76));
    const std::int8_t v = g.neutral ? 0 : 1;
    out.push_back(TeamGame{g.home_id, g.away_id, hp, ap, poss, v, hp > ap});
    out.push_back(TeamGame{g.away_id, g.home_id, ap, hp, poss, static_cast<std::int8_t>(-v), ap > hp});
  }
  return out;
}

void BM_GenerateSchedule(benchmark::State& state) {
  const auto programs = league(static_cast<std::size_t>(state.range(0)));
  std::size_t games = 0;
  for (auto _ : state) {
    // Seeding anew in each iteration makes every pass build the same schedule; a generator kept
    // across passes would time a different season each time.
    Rng rng = rng_from_seed(finish_key(7));
    const auto s = generate_schedule(programs, 18, true, rng);
    games = s.size();
    benchmark::DoNotOptimize(s.data());
  }
  state.counters["games"] = static_cast<double>(games);
  state.counters["seasons/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GenerateSchedule)->Arg(365)->Arg(512)->Unit(benchmark::kMillisecond);

void BM_ComputeNet(benchmark::State& state) {
  // The league and its results are made before timing starts, so only compute_net is measured.
  // entries is therefore twice the number of games.
  const auto games = season(league(static_cast<std::size_t>(state.range(0))));
  for (auto _ : state) {
    const auto net = compute_net(games);
    benchmark::DoNotOptimize(net.size());
  }
  state.counters["entries"] = static_cast<double>(games.size());
  state.counters["seasons/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ComputeNet)->Arg(365)->Arg(512)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
