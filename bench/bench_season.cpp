// The season played through the real router on a created "Fictional D1" save: `sim` "phase" of
// the whole regular season (every game simulated and written), the same games with the engine
// alone (sides from the league's maps, simulate_game, nothing written) for the engine's share,
// the days of that season played straight on the save with one thread and with every core, and
// one live-game command late in a coached game (the whole game replayed from the tip-off); and
// the regular season of a later year, when the file holds seasons of box lines.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <future>
#include <string>

#include <fmt/core.h>

#include "app/context.hpp"
#include "app/data_folder.hpp"
#include "app/db/open.hpp"
#include "app/host.hpp"
#include "app/season/day_sim.hpp"
#include "app/season/game_rng.hpp"
#include "app/season/game_sides.hpp"
#include "app/season/sim_rotations.hpp"
#include "app/tables/game.hpp"
#include "app/tables/schedule.hpp"
#include "bench/app_bench.hpp"
#include "common/worker_pool.hpp"
#include "engine/sim/game.hpp"
#include "engine/universe/shipped_universes.hpp"
#include "engine/universe/universe_json.hpp"

namespace {

namespace fs = std::filesystem;
using quill::app::AppContext;
using quill::app::Reply;

using quill::bench::call;
using quill::bench::DataHome;

// A Fictional D1 save with program 1 chosen, in its regular season, kept as a file to copy.
struct SeasonSave {
  DataHome home;
  std::shared_ptr<AppContext> app = quill::app::create_app({});
  fs::path saves;
  std::string error;

  SeasonSave() {
    quill::app::setup_app(*app);
    error = quill::bench::create_template_save(*app);
    saves = *quill::app::saves_dir();
    auto c = quill::db::open_save_db(saves / "template.sqlite");
    if (c) (void)c->exec("UPDATE game SET phase = 'regular_season'");
  }
  ~SeasonSave() { quill::app::shutdown_app(*app); }

  // A fresh copy of the template, opened.
  bool open_copy(int n) {
    const std::string id = fmt::format("copy-{}", n);
    fs::copy_file(saves / "template.sqlite", saves / (id + ".sqlite"), fs::copy_options::overwrite_existing);
    return call(*app, "open_save", fmt::format(R"({{"id":"{}"}})", id)).ok;
  }
};

// The regular season of the third year of the same save, after two whole seasons played through
// the commands as the staff would play them, so that the file holds two seasons of box lines:
// `sim` "phase" from its first day, timed by the CPU of the whole process (every thread's).
void sim_third_regular_season(benchmark::State& state) {
  SeasonSave save;
  if (!save.error.empty()) return state.SkipWithError(save.error.c_str());
  std::string error;
  auto step = [&](std::string_view name, std::string args = "{}") {
    const Reply r = call(*save.app, name, std::move(args));
    if (!r.ok && error.empty()) error = fmt::format("{}: {}", name, r.json);
  };
  if (!save.open_copy(0)) return state.SkipWithError("open_save failed");
  step("sim", R"({"scope":"phase"})");
  for (int season = 0; season < 2 && error.empty(); ++season) {
    if (season > 0) step("advance"), step("sim", R"({"scope":"phase"})");
    step("advance"), step("sim", R"({"scope":"phase"})");
    for (int i = 0; i < 4; ++i) step("advance");
    for (int week = 1; week <= 4; ++week) step("auto_recruit_week"), step("end_recruiting_week");
    step("finish_signing");
    for (int i = 0; i < 3; ++i) step("advance");
  }
  step("advance");
  step("close_save");
  if (!error.empty()) return state.SkipWithError(error.c_str());
  fs::copy_file(save.saves / "copy-0.sqlite", save.saves / "third.sqlite", fs::copy_options::overwrite_existing);
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::string id = fmt::format("third-{}", n++);
    fs::copy_file(save.saves / "third.sqlite", save.saves / (id + ".sqlite"), fs::copy_options::overwrite_existing);
    if (!call(*save.app, "open_save", fmt::format(R"({{"id":"{}"}})", id)).ok)
      return state.SkipWithError("open_save failed");
    state.ResumeTiming();
    const Reply r = call(*save.app, "sim", R"({"scope":"phase"})");
    if (!r.ok) return state.SkipWithError(r.json.c_str());
  }
}

void sim_regular_season(benchmark::State& state) {
  SeasonSave save;
  if (!save.error.empty()) return state.SkipWithError(save.error.c_str());
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (!save.open_copy(n++)) return state.SkipWithError("open_save failed");
    state.ResumeTiming();
    const Reply r = call(*save.app, "sim", R"({"scope":"phase"})");
    if (!r.ok) return state.SkipWithError(r.json.c_str());
  }
}

// The days of the same regular season played straight on a copy of the save file, with the games
// of each day on one thread (/1) or spread over every core of the machine (/0), timed by the
// wall clock.
void days_regular_season(benchmark::State& state) {
  SeasonSave save;
  if (!save.error.empty()) return state.SkipWithError(save.error.c_str());
  quill::WorkerPool pool(static_cast<std::size_t>(state.range(0)));
  const fs::path file = save.saves / "days.sqlite";
  for (auto _ : state) {
    state.PauseTiming();
    fs::copy_file(save.saves / "template.sqlite", file, fs::copy_options::overwrite_existing);
    auto c = quill::db::open_save_db(file);
    if (!c) return state.SkipWithError("open failed");
    auto game = quill::app::load_game_row(*c);
    if (!game) return state.SkipWithError("no game row");
    state.ResumeTiming();
    if (auto r = quill::app::sim_through_day(*c, *game, 1000, std::nullopt, pool.runner()); !r)
      return state.SkipWithError(quill::app::format_app_error(r.error()).c_str());
  }
  state.counters["threads"] = static_cast<double>(pool.threads());
}

// The same season's games with the engine alone: one side pair per game from the maps the day
// simulation loads, at full condition, and simulate_game on each game's own stream.
void engine_regular_season(benchmark::State& state) {
  using namespace quill;
  using namespace quill::app;
  SeasonSave save;
  if (!save.error.empty()) return state.SkipWithError(save.error.c_str());
  auto c = db::open_save_db(save.saves / "template.sqlite");
  auto row = load_game_row(*c);
  auto rosters = load_sim_rosters(*c, std::nullopt);
  auto rotations = load_sim_rotations(*c, *rosters);
  auto plans = load_plans(*c, std::nullopt);
  std::vector<ScheduledGameRow> games;
  for (std::int32_t day = 0; day < 120; ++day) {
    auto more = load_day_games(*c, row->year, day);
    games.insert(games.end(), more->begin(), more->end());
  }
  const MinutesHistory history;
  std::uint64_t points = 0;
  for (auto _ : state) {
    for (const ScheduledGameRow& g : games) {
      const SideContext context{*rosters, *rotations, *plans, history, 0};
      auto away = game_side(context, g.away_id);
      auto home = game_side(context, g.home_id);
      Rng rng = game_rng(row->seed, g.id);
      const GameResult result = simulate_game(*away, *home, g.neutral, rng);
      points += result.home_pts;
    }
  }
  benchmark::DoNotOptimize(points);
  state.counters["games"] = static_cast<double>(games.size());
}

// The clock of the view's state, in the second half.
bool late_in_second_half(const std::string& view) {
  const auto at = view.find(R"("state":{"period":)");
  if (at == std::string::npos) return true;
  const int period = std::atoi(view.c_str() + at + 18);
  const auto clock = view.find(R"("clock":)", at);
  return period >= 2 && std::atof(view.c_str() + clock + 8) < 90.0;
}

void live_command_late(benchmark::State& state, std::string_view command, std::string args) {
  SeasonSave save;
  if (!save.error.empty()) return state.SkipWithError(save.error.c_str());
  if (!save.open_copy(0)) return state.SkipWithError("open_save failed");
  for (const char* step : {"play_next_game", "start_game"}) {
    if (const Reply r = call(*save.app, step); !r.ok) return state.SkipWithError(r.json.c_str());
  }
  Reply r = call(*save.app, "game_sim", R"({"until":"half"})");
  while (r.ok && !late_in_second_half(r.json)) r = call(*save.app, "game_action", R"({"action":{"kind":"staff"}})");
  if (!r.ok) return state.SkipWithError(r.json.c_str());
  for (auto _ : state) {
    const Reply one = call(*save.app, command, args);
    if (!one.ok) return state.SkipWithError(one.json.c_str());
  }
}

BENCHMARK(sim_regular_season)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(sim_third_regular_season)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime();
BENCHMARK(days_regular_season)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(engine_regular_season)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(live_command_late, game_day, "game_day", "{}")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(live_command_late, game_sim_pause, "game_sim", R"({"until":"pause"})")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
