// The recruiting board of a created save with a class: every recruiting command rebuilds it,
// so its load with the whole interest matrix (recruits x programs) is timed, beside the matrix
// alone and the table of expected pitch gains.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include <fmt/core.h>

#include "app/context.hpp"
#include "app/data_folder.hpp"
#include "app/db/open.hpp"
#include "app/host.hpp"
#include "app/recruiting/board.hpp"
#include "app/tables/players.hpp"
#include "bench/app_bench.hpp"
#include "engine/recruiting/interest.hpp"
#include "engine/recruiting/pitch.hpp"
#include "engine/universe/shipped_universes.hpp"
#include "engine/universe/universe_json.hpp"
#include "engine/world/people.hpp"

namespace {

namespace fs = std::filesystem;
using quill::app::AppContext;
using quill::app::Reply;

// The class is built by cycling over this count: 1000 recruits give 200 at each of five positions
// and 200 at each star level from 1 to 5.
constexpr int kClassSize = 1000;

using quill::bench::DataHome;
using quill::bench::call;

// A created Fictional D1 save with a class of kClassSize starred recruits.
struct BoardSave {
  // Declared before the connection, so it is set up first and destroyed last: the database closes
  // before its data folder's owner goes.
  DataHome home;
  // Stays empty when creating or opening the save fails; the benchmarks test it before use and
  // report `error`.
  std::optional<quill::db::Connection> db;
  std::string error;

  BoardSave() {
    auto app = quill::app::create_app({});
    quill::app::setup_app(*app);
    const std::string universe = quill::universe_json(quill::load_universe(*quill::find_shipped_universe("builtin")));
    const Reply r = call(*app, "create_save", fmt::format(R"({{"name":"board","universe":{}}})", universe));
    // Shut down before the reply is checked, so a refused create_save also ends the app, and
    // before the file is opened directly below.
    quill::app::shutdown_app(*app);
    if (!r.ok) {
      error = r.json;
      return;
    }
    auto saves = quill::app::saves_dir();
    auto c = quill::db::open_save_db(*saves / "board.sqlite");
    if (!c) {
      error = c.error().message;
      return;
    }
    db.emplace(std::move(c).value());
    add_class();
  }

  // Draws the whole class from one fixed-seed generator, so the order of the calls matters. The
  // board is loaded first only for its year, and one transaction spares a commit per row.
  void add_class() {
    auto year = quill::app::load_recruiting_board(*db, quill::app::load_game_row(*db).value());
    const quill::WorldTables tables = quill::load_name_tables();
    quill::Rng rng = quill::rng_from_seed(2027);
    (void)db->exec("BEGIN");
    for (int i = 0; i < kClassSize; ++i) {
      // For i = 37 this takes position index 2 and 40 + 7 = 47.0, and the update below gives 1 + 2
      // = 3 stars. Position and stars both repeat every five, so a position always has the same
      // star count.
      const auto p = quill::generate_player(tables, quill::kPositions[static_cast<std::size_t>(i) % 5],
                                            40.0 + (i % 30), static_cast<std::int32_t>(year->year), tables.national, rng);
      auto id = quill::app::insert_player_row(*db, std::nullopt, "recruit", p);
      (void)db->exec(fmt::format("UPDATE players SET stars = {} WHERE id = {}", 1 + i % 5, *id));
    }
    (void)db->exec("COMMIT");
  }
};

// Built on the first call, which both callers make ahead of their timed loop, then shared.
BoardSave& board_save() {
  static BoardSave save;
  return save;
}

void load_board(benchmark::State& state) {
  BoardSave& s = board_save();
  if (!s.db) return state.SkipWithError(s.error.c_str());
  std::size_t cells = 0;
  for (auto _ : state) {
    auto board = quill::app::load_recruiting_board(*s.db, quill::app::load_game_row(*s.db).value());
    if (!board) return state.SkipWithError("load failed");
    cells = board->recruits.size() * board->programs.size();
    benchmark::DoNotOptimize(board->interest);
  }
  state.counters["cells"] = static_cast<double>(cells);
}

void interest_only(benchmark::State& state) {
  BoardSave& s = board_save();
  if (!s.db) return state.SkipWithError(s.error.c_str());
  // Loaded once outside the loop, so the timing leaves out the database reads and reuses the
  // board's own pitch gains.
  auto board = quill::app::load_recruiting_board(*s.db, quill::app::load_game_row(*s.db).value());
  for (auto _ : state) {
    auto m = quill::compute_interest(board->recruits, board->programs, static_cast<std::uint64_t>(board->seed),
                                     board->pitch_gains);
    benchmark::DoNotOptimize(m);
  }
}

// Needs no save, so running it alone never creates one.
void value_table(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(quill::pitch_value_table(42));
}

BENCHMARK(load_board)->Unit(benchmark::kMillisecond);
BENCHMARK(interest_only)->Unit(benchmark::kMillisecond);
BENCHMARK(value_table)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
