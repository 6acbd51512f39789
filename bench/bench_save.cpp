// Save creation and opening through the real router, in a data folder of the benchmark's own:
// create_save of a shipped universe (the world, its assets, the repair pass and the first
// season) and open_save of the result (migrations, repair pass, game state).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <future>
#include <string>

#include <fmt/core.h>

#include "app/context.hpp"
#include "app/host.hpp"
#include "engine/shipped_universes.hpp"
#include "engine/universe_json.hpp"

namespace {

namespace fs = std::filesystem;
using quill::app::AppContext;
using quill::app::Reply;

struct DataHome {
  fs::path root;
  DataHome() {
    std::string pattern = (fs::temp_directory_path() / "quill-bench-XXXXXX").string();
    root = ::mkdtemp(pattern.data());
    ::setenv("XDG_DATA_HOME", root.c_str(), 1);
  }
  ~DataHome() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

Reply call(AppContext& app, std::string_view name, std::string args) {
  std::promise<Reply> p;
  auto f = p.get_future();
  quill::app::dispatch_command(app, name, std::move(args), [&](Reply r) { p.set_value(std::move(r)); });
  return f.get();
}

std::string create_args(std::string_view universe_id, int n) {
  const std::string universe = quill::universe_json(quill::load_universe(*quill::find_shipped_universe(universe_id)));
  return fmt::format(R"({{"name":"bench {}","universe":{},"rules":{{"field":68}}}})", n, universe);
}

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
