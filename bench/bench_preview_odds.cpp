// The standings odds and the season preview in the regular season of a "Fictional D1" save,
// through the real router: a created save simmed into its fifth week, then standings_odds with
// both lines to simulate, with only the current line to simulate (one game played since the
// last call), and with both lines in the cache; and season_preview, which simulates on every
// call, repeated and on the first call after a write (a row rewritten as it stood, which moves
// the file's state so that no read kept from before is given again). Goals: odds under 0.1 s
// uncached and a few ms cached, the preview under 50 ms on either call. The odds spread their
// runs over the batch threads, so "Time" is the wall clock of one call and "CPU" the whole
// process's work for it (the figure to compare on a busy machine).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/context.hpp"
#include "app/host.hpp"
#include "bench/app_bench.hpp"

namespace {

using quill::app::AppContext;
using quill::app::Reply;
using quill::bench::call;
using quill::bench::DataHome;

// One save for every benchmark of the program: made and simmed once.
struct RegularSeason {
  DataHome home;
  std::shared_ptr<AppContext> app = quill::app::create_app({});
  std::string error;
  double played = 0.0;
  double programs = 0.0;

  RegularSeason() {
    quill::app::setup_app(*app);
    Reply r = call(*app, "create_save", quill::bench::create_args("builtin", 1));
    if (r.ok) {
      r = call(*app, "choose_program",
               R"({"programId":1,"firstName":"Ann","lastName":"Coach","recruiting":34,"scouting":33,"development":33})");
    }
    if (r.ok) r = call(*app, "advance");
    if (r.ok) r = call(*app, "sim", R"({"scope":{"to_week":5}})");
    if (!r.ok) {
      error = r.json;
      return;
    }
    played = static_cast<double>(quill::bench::scalar_on_save(*app, "SELECT COUNT(*) FROM games WHERE home_pts IS NOT NULL"));
    programs = static_cast<double>(quill::bench::scalar_on_save(*app, "SELECT COUNT(*) FROM programs"));
  }
  ~RegularSeason() { quill::app::shutdown_app(*app); }
};

RegularSeason& regular_season() {
  static RegularSeason save;
  return save;
}

// `forget`, run untimed before each call, empties what the cache holds of the call's lines.
void command(benchmark::State& state, const char* name, const char* forget) {
  RegularSeason& save = regular_season();
  if (!save.error.empty()) return state.SkipWithError(save.error.c_str());
  if (call(*save.app, name).ok == false) return state.SkipWithError("the command failed");
  std::size_t bytes = 0;
  for (auto _ : state) {
    if (forget != nullptr) {
      state.PauseTiming();
      quill::bench::exec_on_save(*save.app, forget);
      state.ResumeTiming();
    }
    const Reply r = call(*save.app, name);
    if (!r.ok) return state.SkipWithError(r.json.c_str());
    bytes = r.json.size();
  }
  state.counters["answer_bytes"] = static_cast<double>(bytes);
  state.counters["played_games"] = save.played;
  state.counters["programs"] = save.programs;
}

}  // namespace

BENCHMARK_CAPTURE(command, odds_uncached_both_lines, "standings_odds", "DELETE FROM standings_odds")
    ->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(command, odds_uncached_current_line, "standings_odds", "DELETE FROM standings_odds WHERE played >= 0")
    ->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(command, odds_cached, "standings_odds", nullptr)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(command, season_preview, "season_preview", nullptr)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(command, season_preview_after_write, "season_preview",
                  "UPDATE games SET neutral = neutral WHERE id = (SELECT MIN(id) FROM games)")
    ->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

BENCHMARK_MAIN();
