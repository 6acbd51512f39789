// The standings and the week hub late in a "Fictional D1" season, through the real router: a
// created save simmed to the last week of its regular season (about 5,600 played games), then
// each view computed from the games on every call, as the screens ask for them.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include <fmt/core.h>

#include "app/context.hpp"
#include "app/db/query.hpp"
#include "app/host.hpp"
#include "bench/app_bench.hpp"

namespace {

using quill::app::AppContext;
using quill::app::Reply;
using quill::bench::call;
using quill::bench::DataHome;

// One save for every benchmark of the program: made and simmed once.
struct LateSeason {
  DataHome home;
  std::shared_ptr<AppContext> app = quill::app::create_app({});
  std::string error;
  double played = 0.0;

  LateSeason() {
    quill::app::setup_app(*app);
    Reply r = call(*app, "create_save", quill::bench::create_args("builtin", 1));
    if (r.ok) {
      r = call(*app, "choose_program",
               R"({"programId":1,"firstName":"Ann","lastName":"Coach","recruiting":34,"scouting":33,"development":33})");
    }
    if (!r.ok) {
      error = r.json;
      return;
    }
    // The phase is opened by hand, as the season benchmark does; the advance is not timed here.
    exec("UPDATE game SET phase = 'regular_season'");
    r = call(*app, "sim", R"({"scope":{"to_week":15}})");
    if (!r.ok) error = r.json;
    played = static_cast<double>(scalar("SELECT COUNT(*) FROM games WHERE home_pts IS NOT NULL"));
  }
  // Between calls only, under the session's lock as every command takes it.
  void exec(const char* sql) {
    std::lock_guard lock(app->session.mutex);
    (void)app->session.save->connection.exec(sql);
  }
  std::int64_t scalar(const char* sql) {
    std::lock_guard lock(app->session.mutex);
    auto st = app->session.save->connection.prepare(sql);
    if (!st || !st->step()) return -1;
    auto v = quill::db::int_column(*st, 0);
    return v ? *v : -1;
  }
  ~LateSeason() { quill::app::shutdown_app(*app); }
};

LateSeason& late_season() {
  static LateSeason save;
  return save;
}

void view(benchmark::State& state, const char* command, const char* args) {
  LateSeason& save = late_season();
  if (!save.error.empty()) return state.SkipWithError(save.error.c_str());
  std::size_t bytes = 0;
  for (auto _ : state) {
    const Reply r = call(*save.app, command, args);
    if (!r.ok) return state.SkipWithError(r.json.c_str());
    bytes = r.json.size();
  }
  state.counters["answer_bytes"] = static_cast<double>(bytes);
  state.counters["played_games"] = save.played;
}

}  // namespace

BENCHMARK_CAPTURE(view, standings, "standings", "{}")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(view, home_week, "home_week", R"({"programId":1})")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(view, net_moves, "net_moves", R"({"week":14})")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
