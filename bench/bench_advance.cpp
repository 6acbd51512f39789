// The season close through the real router: postseason -> postseason_wrap of a created
// "Fictional D1" save played to its champion, once with that one season in the save and once
// with nine earlier closed seasons stored before it (the same season's rows moved back a year
// at a time), so that the cost per stored season shows side by side.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <fmt/core.h>

#include "app/context.hpp"
#include "app/data_folder.hpp"
#include "app/db/open.hpp"
#include "app/host.hpp"
#include "bench/app_bench.hpp"

namespace {

namespace fs = std::filesystem;
using quill::app::AppContext;
using quill::app::Reply;
using quill::bench::call;
using quill::bench::DataHome;

// Each year's closed rows of the stored tables, copied `k` years back from the closed year.
constexpr const char* kStoreEarlierSeason =
    "INSERT INTO seasons SELECT program_id, year - {0}, w, l, conf_w, conf_l, conf_rank, net_rank, finish, "
    "prestige_before, prestige_after, conference_id FROM seasons WHERE year = {1};"
    "INSERT INTO player_seasons SELECT player_id, year - {0}, program_id, position, g, gs, sec, fgm, fga, tpm, tpa, "
    "ftm, fta, orb, drb, ast, stl, blk, tov, pf, pts, pm, dfga, dfgm, dsaved FROM player_seasons WHERE year = {1};"
    "INSERT INTO season_bests SELECT year - {0}, stat, player_id, program_id, value FROM season_bests WHERE year = {1};"
    "INSERT INTO awards SELECT year - {0}, kind, conference_id, team, slot, player_id, program_id FROM awards WHERE "
    "year = {1};"
    "INSERT INTO award_finalists SELECT year - {0}, kind, conference_id, rank, player_id, program_id FROM "
    "award_finalists WHERE year = {1};";
// The closed year taken back out, so that the save stands at its champion again.
constexpr const char* kReopenYear =
    "UPDATE programs SET prestige = (SELECT prestige_before FROM seasons s WHERE s.program_id = programs.id AND "
    "s.year = {0});"
    "DELETE FROM seasons WHERE year = {0}; DELETE FROM player_seasons WHERE year = {0};"
    "DELETE FROM season_bests WHERE year = {0}; DELETE FROM awards WHERE year = {0};"
    "DELETE FROM award_finalists WHERE year = {0}; DELETE FROM promotions WHERE year = {0};"
    "DELETE FROM evaluations WHERE year = {0}; DELETE FROM coach_awards WHERE year = {0};"
    "DELETE FROM job_offers WHERE year = {0}; DELETE FROM conference_invites WHERE year = {0};"
    "DELETE FROM rushmore_events; DELETE FROM rushmore_faces; DELETE FROM rivalries; DELETE FROM rivalry_heat;"
    "UPDATE game SET phase = 'postseason';";

// A Fictional D1 save at its first champion, and the same save with nine seasons stored before.
struct ChampionSaves {
  DataHome home;
  std::shared_ptr<AppContext> app = quill::app::create_app({});
  fs::path saves;
  std::string error;

  bool step(std::string_view name, std::string args = "{}") {
    const Reply r = call(*app, name, std::move(args));
    if (!r.ok && error.empty()) error = fmt::format("{}: {}", name, r.json);
    return r.ok;
  }

  ChampionSaves() {
    quill::app::setup_app(*app);
    const std::string universe = quill::universe_json(quill::load_universe(*quill::find_shipped_universe("builtin")));
    if (!step("create_save", fmt::format(R"({{"name":"one","universe":{}}})", universe))) return;
    if (!step("choose_program",
              R"({"programId":1,"firstName":"Ann","lastName":"Coach","recruiting":34,"scouting":33,"development":33})"))
      return;
    if (!step("advance") || !step("sim", R"({"scope":"phase"})") || !step("advance") ||
        !step("sim", R"({"scope":"phase"})"))
      return;
    step("close_save");
    saves = *quill::app::saves_dir();
    fs::copy_file(saves / "one.sqlite", saves / "ten.sqlite");
    if (!step("open_save", R"({"id":"ten"})") || !step("advance")) return;
    step("close_save");
    auto c = quill::db::open_save_db(saves / "ten.sqlite");
    if (!c) {
      error = c.error().message;
      return;
    }
    auto y = c->prepare("SELECT year FROM game");
    if (!y || !y->step()) {
      error = "no year";
      return;
    }
    const std::string year = y->column_text(0);
    y->reset();
    std::string sql = "BEGIN;";
    for (int k = 1; k <= 9; ++k) sql += fmt::format(fmt::runtime(kStoreEarlierSeason), k, year);
    sql += fmt::format(fmt::runtime(kReopenYear), year) + "COMMIT;";
    if (auto r = c->exec(sql); !r) error = r.error().message;
  }
  ~ChampionSaves() { quill::app::shutdown_app(*app); }

  bool open_copy(std::string_view kept, int n) {
    const std::string id = fmt::format("{}-{}", kept, n);
    fs::copy_file(saves / (std::string(kept) + ".sqlite"), saves / (id + ".sqlite"),
                  fs::copy_options::overwrite_existing);
    return call(*app, "open_save", fmt::format(R"({{"id":"{}"}})", id)).ok;
  }
};

ChampionSaves& champion_saves() {
  static ChampionSaves saves;
  return saves;
}

void close_season(benchmark::State& state, const char* kept) {
  ChampionSaves& saves = champion_saves();
  if (!saves.error.empty()) return state.SkipWithError(saves.error.c_str());
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (!saves.open_copy(kept, n++)) return state.SkipWithError("open_save failed");
    state.ResumeTiming();
    const Reply r = call(*saves.app, "advance");
    if (!r.ok) return state.SkipWithError(r.json.c_str());
  }
}

}  // namespace

BENCHMARK_CAPTURE(close_season, one_season, "one")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(close_season, ten_seasons, "ten")->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
