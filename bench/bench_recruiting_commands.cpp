// The recruiting commands a user calls most on a created Fictional D1 save in week 1 of its
// recruiting: the whole board, and the staff finishing the week (scouting, targeting, planning
// and every automatic pitch). The week is put back between runs so that each finishes it anew.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include <fmt/core.h>

#include "app/context.hpp"
#include "app/data_folder.hpp"
#include "app/db/open.hpp"
#include "app/host.hpp"
#include "app/recruiting/recruit_class.hpp"
#include "app/tables/game.hpp"
#include "bench/app_bench.hpp"

namespace {

using quill::app::AppContext;
using quill::app::Reply;
using quill::bench::call;
using quill::bench::DataHome;

struct RecruitingSave {
  DataHome home;
  std::shared_ptr<AppContext> app;
  std::optional<quill::db::Connection> db;
  std::int64_t program = 0;
  std::string error;

  std::string save_id;

  RecruitingSave() {
    // 1. a created save with its program chosen, by an app that is then shut down
    {
      auto maker = quill::app::create_app({});
      quill::app::setup_app(*maker);
      const Reply made = call(*maker, "create_save", quill::bench::create_args("builtin", 1));
      if (made.ok) {
        const std::string key = "\"save_id\":\"";
        const std::size_t at = made.json.find(key) + key.size();
        save_id = made.json.substr(at, made.json.find('"', at) - at);
      } else {
        error = made.json;
      }
      quill::app::shutdown_app(*maker);
      if (!error.empty()) return;
    }
    auto saves = quill::app::saves_dir();
    auto c = quill::db::open_save_db(*saves / (save_id + ".sqlite"));
    if (!c) {
      error = c.error().message;
      return;
    }
    db.emplace(std::move(c).value());
    auto first = db->prepare("SELECT MIN(id) FROM programs");
    if (!first) {
      error = "no program";
      return;
    }
    auto row = first->step();
    if (!row || !*row) {
      error = "no program";
      return;
    }
    program = first->column_int64(0);
    // 2. recruiting opened behind the app's back, the program chosen in SQL
    open_recruiting();
    if (!error.empty()) return;
    // 3. the app that is timed, with the save open as a user opens it
    app = quill::app::create_app({});
    quill::app::setup_app(*app);
    const Reply opened = call(*app, "open_save", fmt::format(R"({{"id":"{}"}})", save_id));
    if (!opened.ok) error = opened.json;
  }

  // The next year's recruiting as the season advance opens it: seniors gone, a class drawn.
  void open_recruiting() {
    auto game = quill::app::load_game_row(*db);
    if (!game) {
      error = "no game row";
      return;
    }
    const std::int64_t year = game->year + 1;
    auto begun = db->exec(fmt::format("BEGIN; UPDATE players SET status = 'departed', program_id = NULL WHERE status = "
                                      "'rostered' AND hs_class <= {}; UPDATE game SET year = {}, phase = 'recruiting', "
                                      "user_program_id = {};",
                                      year - 4, year, program));
    if (!begun) {
      error = begun.error().message;
      return;
    }
    auto made = quill::app::generate_recruit_class(*db, static_cast<std::uint64_t>(game->seed), year);
    if (!made) error = quill::app::format_app_error(made.error());
    (void)db->exec("COMMIT");
  }

  void reset_week() {
    (void)db->exec(fmt::format("DELETE FROM recruit_pitches WHERE program_id = {0}; DELETE FROM scouting_reports "
                               "WHERE program_id = {0}; DELETE FROM recruit_favorites;",
                               program));
  }
};

RecruitingSave& recruiting_save() {
  static RecruitingSave save;
  return save;
}

void recruits(benchmark::State& state) {
  RecruitingSave& s = recruiting_save();
  if (!s.error.empty()) return state.SkipWithError(s.error.c_str());
  std::size_t bytes = 0;
  for (auto _ : state) {
    const Reply r = call(*s.app, "recruits");
    if (!r.ok) return state.SkipWithError(r.json.c_str());
    bytes = r.json.size();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

void auto_recruit_week(benchmark::State& state) {
  RecruitingSave& s = recruiting_save();
  if (!s.error.empty()) return state.SkipWithError(s.error.c_str());
  for (auto _ : state) {
    state.PauseTiming();
    s.reset_week();
    state.ResumeTiming();
    const Reply r = call(*s.app, "auto_recruit_week");
    if (!r.ok) return state.SkipWithError(r.json.c_str());
  }
}

BENCHMARK(recruits)->Unit(benchmark::kMillisecond);
BENCHMARK(auto_recruit_week)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
