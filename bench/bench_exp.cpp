// The engine's exp beside the library's: the cost of a call of each, and the long check that
// both give the same bits (the library's fused multiply-add path) over 320 million arguments,
// too long for the test run. The "differing" counter must read 0.
#include <benchmark/benchmark.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/math/exp.hpp"
#include "engine/rng.hpp"

namespace {

using namespace quill;

std::vector<double> weight_arguments() {
  Rng rng = rng_from_seed(3);
  std::vector<double> xs(4096);
  for (double& x : xs) x = -6.0 + 12.0 * rng.uniform();
  return xs;
}

void BM_EngineExp(benchmark::State& state) {
  const std::vector<double> xs = weight_arguments();
  double sum = 0.0;
  for (auto _ : state)
    for (double x : xs) sum += math::exp(x);
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * xs.size()));
}
BENCHMARK(BM_EngineExp);

void BM_LibraryExp(benchmark::State& state) {
  const std::vector<double> xs = weight_arguments();
  double sum = 0.0;
  for (auto _ : state)
    for (double x : xs) sum += std::exp(x);
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * xs.size()));
}
BENCHMARK(BM_LibraryExp);

// 40 million arguments in each range where the code takes its own path, plus raw bit patterns.
void BM_SameBitsSweep(benchmark::State& state) {
  const struct {
    double lo, hi;
  } ranges[] = {{-40.0, 40.0}, {-1.0, 1.0}, {-745.2, 709.8}, {500.0, 530.0},
                {-530.0, -500.0}, {-745.2, -708.0}, {705.0, 709.8}};
  std::uint64_t differing = 0, tried = 0;
  for (auto _ : state) {
    Rng rng = rng_from_seed(mix_key({0xe4b0, 2}));
    for (const auto& r : ranges)
      for (int i = 0; i < 40'000'000; ++i, ++tried) {
        const double x = r.lo + (r.hi - r.lo) * rng.uniform();
        differing += std::bit_cast<std::uint64_t>(math::exp(x)) != std::bit_cast<std::uint64_t>(std::exp(x));
      }
    for (int i = 0; i < 40'000'000; ++i, ++tried) {
      const double x = std::bit_cast<double>((std::uint64_t{rng.next_u32()} << 32) | rng.next_u32());
      const double a = math::exp(x), b = std::exp(x);
      differing += std::bit_cast<std::uint64_t>(a) != std::bit_cast<std::uint64_t>(b) && !(std::isnan(a) && std::isnan(b));
    }
  }
  state.counters["arguments"] = static_cast<double>(tried);
  state.counters["differing"] = static_cast<double>(differing);
}
BENCHMARK(BM_SameBitsSweep)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
