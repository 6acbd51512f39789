// The off-season steps of the programs and players on a created "Fictional D1" save whose
// regular season is marked played (every game scored, a seasons row and a player_seasons row
// as the season close leaves them): each step alone, and all of them in the order the advance
// runs them. Every iteration works on a fresh copy of the template inside one transaction.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <fmt/core.h>

#include "app/advance/steps.hpp"
#include "app/context.hpp"
#include "app/data_folder.hpp"
#include "app/db/open.hpp"
#include "app/host.hpp"
#include "app/tables/game.hpp"
#include "bench/app_bench.hpp"

namespace {

namespace fs = std::filesystem;
using quill::app::AdvanceRun;
using quill::app::AppContext;
using quill::bench::call;
using quill::bench::DataHome;
using Step = quill::app::steps::StepResult (*)(AdvanceRun&);

// The figures come from the ids, not from the game scores, so they are the same for the same save.
// Wins and losses add up to 32 for each program: id 20 gets 11 and 21. The finish follows the last
// digit of the id, so all ten kinds occur once there are ten programs in a row. A player's line
// agrees with itself: 70 twos, 20 threes and 40 free throws make the 240 points.
constexpr std::string_view kPlayedSeason = R"(
UPDATE games SET home_pts = 70 + id % 9, away_pts = 64 + id % 13, home_poss = 68, away_poss = 68;
INSERT INTO seasons (program_id, year, w, l, conf_w, conf_l, conf_rank, finish, prestige_before, prestige_after)
  SELECT id, (SELECT year FROM game), 8 + id % 17, 24 - id % 17, 10, 10, 1 + id % 6,
         CASE id % 10 WHEN 0 THEN 'none' WHEN 1 THEN 'conference' WHEN 2 THEN 'first_four'
           WHEN 3 THEN 'first_round' WHEN 4 THEN 'second_round' WHEN 5 THEN 'sweet_sixteen'
           WHEN 6 THEN 'elite_eight' WHEN 7 THEN 'final_four' WHEN 8 THEN 'finals' ELSE 'champion' END,
         prestige, prestige
  FROM programs;
INSERT INTO player_seasons (player_id, year, program_id, g, gs, sec, fgm, fga, tpm, tpa, ftm, fta, orb, drb, ast,
                            stl, blk, tov, pf, pts)
  SELECT id, (SELECT year FROM game), program_id, 30, 15, (id % 7) * 10000, 90, 200, 20, 60, 40, 55, 25, 70, 50,
         20, 8, 35, 50, 240
  FROM players WHERE status = 'rostered';
)";

// The members' order matters: `home` is made before the app and destroyed after it. The destructor
// shuts the app down while both still exist.
struct OffseasonSave {
  DataHome home;
  std::shared_ptr<AppContext> app = quill::app::create_app({});
  fs::path saves;
  std::string error;

  OffseasonSave() {
    quill::app::setup_app(*app);
    error = quill::bench::create_template_save(*app);
    saves = *quill::app::saves_dir();
    // This connection closes at the end of the constructor, before any benchmark copies the file.
    auto c = quill::db::open_save_db(saves / "template.sqlite");
    // An error from making the save is kept, and the SQL is then not run on it.
    if (error.empty() && (!c || !c->exec(kPlayedSeason))) error = "the played season does not apply";
  }
  ~OffseasonSave() { quill::app::shutdown_app(*app); }
};

// Built on the first call and shared by all the benchmarks of the program. `run_steps` asks for it
// ahead of its loop, so the building is not timed.
OffseasonSave& template_save() {
  static OffseasonSave save;
  return save;
}

// Runs `before` untimed, then `timed`, on a fresh copy inside one transaction rolled back.
void run_steps(benchmark::State& state, std::initializer_list<Step> before, std::initializer_list<Step> timed) {
  OffseasonSave& t = template_save();
  if (!t.error.empty()) return state.SkipWithError(t.error.c_str());
  for (auto _ : state) {
    state.PauseTiming();
    // The copy of the iteration before is still there, hence the overwriting.
    fs::copy_file(t.saves / "template.sqlite", t.saves / "copy.sqlite", fs::copy_options::overwrite_existing);
    auto c = quill::db::open_save_db(t.saves / "copy.sqlite");
    if (!c) return state.SkipWithError("open failed");
    quill::app::OpenSave save{"copy", {}, {}, {}, std::move(c).value()};
    auto game = quill::app::load_game_row(save.connection);
    if (!game) return state.SkipWithError("no game row");
    quill::app::SaveCall call{save, save.connection, *game};
    // One run is handed to all the steps of an iteration, so the timed steps find what the steps
    // before them left in it and in the open transaction.
    AdvanceRun run{call, {}, {}};
    (void)save.connection.exec("BEGIN");
    for (Step s : before) {
      if (!s(run)) return state.SkipWithError("a step before failed");
    }
    // The copying, the opening, the game row and the steps before all fall outside the clock.
    state.ResumeTiming();
    for (Step s : timed) {
      if (auto r = s(run); !r) return state.SkipWithError(quill::app::format_app_error(r.error()).c_str());
    }
    // The rollback is untimed and nothing is committed, so the figure holds the steps' own work
    // without the cost of a commit.
    state.PauseTiming();
    (void)save.connection.exec("ROLLBACK");
    state.ResumeTiming();
  }
}

using namespace quill::app::steps;

void booster_year(benchmark::State& s) { run_steps(s, {}, {run_booster_year}); }
void yearly_finances(benchmark::State& s) { run_steps(s, {}, {run_yearly_finances}); }
void pro_draft(benchmark::State& s) { run_steps(s, {}, {run_pro_draft}); }
// The draft runs first, untimed, so that the two departure steps start from the state they meet in
// `whole_offseason`, where the draft also comes right before them.
void departures(benchmark::State& s) { run_steps(s, {run_pro_draft}, {graduate_seniors, depart_early_entries}); }
void player_development(benchmark::State& s) { run_steps(s, {}, {run_player_development}); }
void training_picks(benchmark::State& s) { run_steps(s, {}, {ai_training_picks}); }
// Each step here works on what the earlier ones left, while the single benchmarks start from the
// template, so the times need not add up to this one.
void whole_offseason(benchmark::State& s) {
  run_steps(s, {},
            {run_booster_year, run_yearly_finances, run_pro_draft, graduate_seniors, depart_early_entries,
             run_player_development, ai_training_picks});
}

// The count is fixed because each iteration also pays for an untimed copy and opening of the save;
// left to itself, the library would repeat a short step many times to gather enough timed work.
BENCHMARK(booster_year)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(yearly_finances)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(pro_draft)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(departures)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(player_development)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(training_picks)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(whole_offseason)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
