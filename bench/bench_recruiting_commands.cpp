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

  RecruitingSave() {
    app = quill::app::create_app({});
    quill::app::setup_app(*app);
    const Reply made = call(*app, "create_save", quill::bench::create_args("builtin", 1));
    if (!made.ok) {
      error = made.json;
      return;
    }
    const std::string key = "\"save_id\":\"";
    const std::size_t at = made.json.find(key) + key.size();
    const std::string save_id = made.json.substr(at, made.json.find('"', at) - at);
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
    const Reply chosen = call(*app, "choose_program",
                              fmt::format(R"({{"programId":{},"firstName":"Ann","lastName":"Coach","recruiting":40,)"
                                          R"("scouting":30,"development":30}})",
                                          program));
    if (!chosen.ok) {
      error = chosen.json;
      return;
    }
    open_recruiting();
  }

  // The next year's recruiting as the season advance opens it: seniors gone, a class drawn.
  void open_recruiting() {
    auto game = quill::app::load_game_row(*db);
    if (!game) {
      error = "no game row";
      return;
    }
    const std::int64_t year = game->year + 1;
    (void)db->exec(fmt::format("BEGIN; UPDATE players SET status = 'departed', program_id = NULL WHERE status = "
                               "'rostered' AND hs_class <= {}; UPDATE game SET year = {}, phase = 'recruiting';",
                               year - 4, year));
    if (!quill::app::generate_recruit_class(*db, static_cast<std::uint64_t>(game->seed), year)) error = "no class";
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
