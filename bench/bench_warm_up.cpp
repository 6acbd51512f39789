// The warm-up of a new save and the recruiting weeks it runs, on Fictional D1 in memory: the
// whole world build, the recruiting cycle on the copy alone, the copy back alone (the world's
// own share is the first less the other two), one pitching week and the signing of a class.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

#include "app/db/backup.hpp"
#include "app/db/open.hpp"
#include "app/recruiting/recruit_class.hpp"
#include "app/recruiting/signing.hpp"
#include "app/recruiting/week_advance.hpp"
#include "app/tables/game.hpp"
#include "app/world/build_world.hpp"
#include "engine/universe/shipped_universes.hpp"

namespace {

using namespace quill;
using namespace quill::app;

constexpr std::string_view kGameRow =
    "INSERT INTO game (id, name, seed, created_at, year, phase) VALUES (1, 'Bench', 42, 't', 2027, 'preseason');";

db::Connection empty_save() {
  auto c = db::open_save_db(":memory:");
  if (!c || !c->exec(kGameRow)) std::abort();
  return std::move(c).value();
}

const Universe& fictional_d1() {
  static const Universe u = load_universe(*find_shipped_universe("builtin"));
  return u;
}

db::Connection built_save() {
  db::Connection c = empty_save();
  if (!build_world(c, 42, 2027, fictional_d1())) std::abort();
  return c;
}

db::Connection copy_of(db::Connection& from) {
  auto to = db::Connection::open(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI);
  if (!to || !db::backup_into(from, *to) || !db::enable_foreign_keys(*to)) std::abort();
  return std::move(to).value();
}

// The save in week 1 of its own recruiting: the seniors gone and a class drawn.
db::Connection recruiting_save() {
  db::Connection c = built_save();
  if (!c.exec("UPDATE players SET status = 'departed', program_id = NULL WHERE hs_class <= 2023;"
              "UPDATE game SET phase = 'recruiting' WHERE id = 1;"))
    std::abort();
  if (!c.exec("BEGIN") || !generate_recruit_class(c, 42, 2027) || !c.exec("COMMIT")) std::abort();
  return c;
}

void world_with_warm_up(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    db::Connection c = empty_save();
    state.ResumeTiming();
    if (!build_world(c, 42, 2027, fictional_d1())) state.SkipWithError("build_world failed");
  }
}

void warm_up_cycle_only(benchmark::State& state) {
  db::Connection c = built_save();
  std::size_t signed_rows = 0;
  for (auto _ : state) {
    auto rows = recruit_warm_up_class(c, 42, 2027);
    if (!rows) state.SkipWithError("warm-up failed");
    signed_rows = rows->rows.size();
  }
  state.counters["signed_class"] = static_cast<double>(signed_rows);
}

void copy_back_only(benchmark::State& state) {
  db::Connection c = built_save();
  auto rows = recruit_warm_up_class(c, 42, 2027);
  if (!rows) std::abort();
  for (auto _ : state) {
    if (!replace_class_rows(c, 2026, *rows)) state.SkipWithError("copy back failed");
  }
}

void one_week_advance(benchmark::State& state) {
  db::Connection base = recruiting_save();
  for (auto _ : state) {
    state.PauseTiming();
    db::Connection c = copy_of(base);
    state.ResumeTiming();
    if (!advance_recruiting_week(c)) state.SkipWithError("week failed");
  }
}

// After three weeks, with the user on the program the first recruit likes best: the fourth
// week's own signing step, and then one signing call that signs the rest.
void signing(benchmark::State& state, bool run_all) {
  db::Connection base = recruiting_save();
  for (int w = 1; w <= 4; ++w) {
    if (w == 4 && !run_all) {
      const std::int64_t user = rank_programs_for_recruit(load_recruiting_board(base, load_game_row(base).value()).value(), 0).front();
      if (!base.exec("UPDATE game SET user_program_id = " + std::to_string(user) + " WHERE id = 1")) std::abort();
    }
    if (w < 4 && !advance_recruiting_week(base)) std::abort();
  }
  // Week 4's pitches without the signing, so that each iteration signs from the same state.
  if (!advance_recruiting_week(base)) std::abort();
  if (!base.exec("DELETE FROM commitments; UPDATE players SET status = 'recruit', program_id = NULL WHERE hs_class = "
                 "2027 AND stars IS NOT NULL; DELETE FROM players WHERE hs_class = 2027 AND stars IS NULL;"
                 "UPDATE game SET recruiting_week = 5, signing_wave = 0 WHERE id = 1"))
    std::abort();
  std::int64_t waves = 0;
  for (auto _ : state) {
    state.PauseTiming();
    db::Connection c = copy_of(base);
    state.ResumeTiming();
    if (!commit_signing_wave(c, load_game_row(c).value(), std::nullopt, run_all)) state.SkipWithError("signing failed");
    state.PauseTiming();
    waves = load_signing_wave(c).value();
    state.ResumeTiming();
  }
  state.counters["waves"] = static_cast<double>(waves);
}

}  // namespace

BENCHMARK(world_with_warm_up)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(warm_up_cycle_only)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(copy_back_only)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(one_week_advance)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(signing, waves_until_the_user_chooses, false)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(signing, whole_class, true)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
