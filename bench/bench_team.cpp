// The user's team controls on a created "Fictional D1" save through the real router: the
// strategy projection (2 x 200 games against up to 40 opponents, then the 31 figures), the
// strategy and rotation screens and the units of a proposed card.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/app_bench.hpp"

namespace {

using quill::app::Reply;
using quill::bench::call;

// A created save with its first listed program chosen, opened for the whole run.
struct TeamSave {
  quill::bench::DataHome home;
  std::shared_ptr<quill::app::AppContext> app = quill::app::create_app({});
  std::string error;
  TeamSave() {
    quill::app::setup_app(*app);
    if (Reply r = call(*app, "create_save", quill::bench::create_args("builtin", 0)); !r.ok) error = r.json;
    const Reply programs = call(*app, "list_programs", "{}");
    const auto at = programs.json.find("\"id\":");
    const std::string id = programs.json.substr(at + 5, programs.json.find(',', at) - at - 5);
    const Reply chosen = call(*app, "choose_program",
                              R"({"programId":)" + id +
                                  R"(,"firstName":"Bench","lastName":"Coach","recruiting":34,"scouting":33,"development":33})");
    if (!chosen.ok) error = chosen.json;
  }
  ~TeamSave() { quill::app::shutdown_app(*app); }
};

void command(benchmark::State& state, std::string_view name, std::string args) {
  TeamSave save;
  if (!save.error.empty()) {
    state.SkipWithError(save.error.c_str());
    return;
  }
  for (auto _ : state) {
    const Reply r = call(*save.app, name, args);
    if (!r.ok) state.SkipWithError(r.json.c_str());
  }
}

BENCHMARK_CAPTURE(command, project_strategy, "project_strategy", R"({"plan":{},"recalculate":false})")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(command, strategy, "strategy", "{}")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(command, rotation, "rotation", "{}")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
