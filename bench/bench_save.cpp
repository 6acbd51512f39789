// Save creation and opening through the real router, in a data folder of the benchmark's own:
// create_save of a shipped universe (the world, its assets, the repair pass and the first
// season) and open_save of the result (migrations, repair pass, game state).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/app_bench.hpp"

namespace {

using quill::app::Reply;
using quill::bench::call;
using quill::bench::create_args;
using quill::bench::DataHome;

void create_save(benchmark::State& state, std::string_view universe_id) {
  DataHome home;
  auto app = quill::app::create_app({});
  quill::app::setup_app(*app);
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::string args = create_args(universe_id, n++);
    state.ResumeTiming();
    const Reply r = call(*app, "create_save", args);
    if (!r.ok) state.SkipWithError(r.json.c_str());
  }
  quill::app::shutdown_app(*app);
}

void open_save(benchmark::State& state, std::string_view universe_id) {
  DataHome home;
  auto app = quill::app::create_app({});
  quill::app::setup_app(*app);
  if (const Reply r = call(*app, "create_save", create_args(universe_id, 0)); !r.ok) state.SkipWithError(r.json.c_str());
  for (auto _ : state) {
    const Reply r = call(*app, "open_save", R"({"id":"bench-0"})");
    if (!r.ok) state.SkipWithError(r.json.c_str());
  }
  quill::app::shutdown_app(*app);
}

BENCHMARK_CAPTURE(create_save, fictional_d1, "builtin")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(create_save, cities_300, "builtin-cities")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(open_save, fictional_d1, "builtin")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(open_save, cities_300, "builtin-cities")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
