// The record book on a created "Fictional D1" save as its history grows: `leaders` over the
// careers, the best seasons and the last season, after 1, 3 and 10 whole seasons played
// through the real router. The seasons are played once, in order, and each figure is timed on
// the save as it stands then; set beside each other, the times show whether the call grows
// faster than the seasons stored.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <fmt/core.h>

#include <sqlite3.h>

#include <filesystem>

#include "app/context.hpp"
#include "app/data_folder.hpp"
#include "app/host.hpp"
#include "app/records/leader_boards.hpp"
#include "bench/app_bench.hpp"
#include "common/json/json.hpp"

namespace {

using quill::bench::call;
using quill::bench::DataHome;

struct PlayedLeague {
  DataHome home;
  std::shared_ptr<quill::app::AppContext> app = quill::app::create_app({});
  int seasons = 0;
  std::string error;

  PlayedLeague() {
    const std::string universe =
        quill::universe_json(quill::load_universe(*quill::find_shipped_universe("builtin")));
    step("create_save", fmt::format(R"({{"name":"records","universe":{},"rules":{{"coach_firing":false}}}})", universe));
    step("choose_program",
         R"({"programId":1,"firstName":"Ann","lastName":"Coach","recruiting":34,"scouting":33,"development":33})");
  }
  void step(std::string_view name, std::string args = "{}") {
    const quill::app::Reply r = call(*app, name, std::move(args));
    if (!r.ok && error.empty()) error = fmt::format("{}: {}", name, r.json);
  }
  // Plays whole seasons until `n` are stored.
  void play_to(int n) {
    for (; seasons < n && error.empty(); ++seasons) {
      step("advance"), step("sim", R"({"scope":"phase"})");
      step("advance"), step("sim", R"({"scope":"phase"})");
      for (int i = 0; i < 4; ++i) step("advance");
      for (int week = 1; week <= 4; ++week) step("auto_recruit_week"), step("end_recruiting_week");
      step("finish_signing");
      for (int i = 0; i < 3; ++i) step("advance");
    }
  }
};

PlayedLeague& league() {
  static PlayedLeague played;
  return played;
}

constexpr const char* kSpans[] = {R"({"kind":"career"})", R"({"kind":"best_seasons"})", nullptr};

void Leaders(benchmark::State& state) {
  PlayedLeague& l = league();
  const int seasons = static_cast<int>(state.range(0));
  l.play_to(seasons);
  if (!l.error.empty()) {
    state.SkipWithError(l.error.c_str());
    return;
  }
  // the last closed season, for the one-season span
  const quill::app::Reply meta = call(*l.app, "records_meta");
  auto parsed = quill::json::parse(meta.json);
  const auto& years = *parsed->find("years")->array();
  const std::int64_t last = std::get<std::int64_t>(years.front().v);
  const char* span = kSpans[state.range(1)];
  const std::string args = fmt::format(R"({{"span":{},"scope":{{"kind":"national"}}}})",
                                       span ? std::string(span) : fmt::format(R"({{"kind":"season","year":{}}})", last));
  for (auto _ : state) {
    const quill::app::Reply r = call(*l.app, "leaders", args);
    if (!r.ok) {
      state.SkipWithError(r.json.c_str());
      return;
    }
    benchmark::DoNotOptimize(r.json.data());
  }
  state.counters["seasons"] = seasons;
  state.counters["years_listed"] = static_cast<double>(years.size());
}

// The same boards built on the benchmark's own thread from a second connection to the save,
// so that the CPU column is the work of the call (the command runs on the worker pool).
// QUILL_PROFILE_SAVE=<file> times a kept save instead, without playing (for a profiler).
void QueryRecords(benchmark::State& state) {
  PlayedLeague& l = league();
  const int seasons = static_cast<int>(state.range(0));
  if (!std::getenv("QUILL_PROFILE_SAVE")) l.play_to(seasons);
  auto saves = quill::app::saves_dir();
  std::filesystem::path file;
  if (const char* kept = std::getenv("QUILL_PROFILE_SAVE")) file = kept;
  else if (saves) {
    for (const auto& e : std::filesystem::directory_iterator(*saves))
      if (e.path().extension() == ".sqlite") file = e.path();
  }
  // without the connection's mutex, as the game opens its saves (every call is under the
  // session's lock), so that the figure is not a cost the game does not pay
  auto c = quill::db::Connection::open(file, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX);
  if (!l.error.empty() || !c) {
    state.SkipWithError(l.error.empty() ? "no save file" : l.error.c_str());
    return;
  }
  auto year = c->prepare("SELECT year FROM game");
  (void)year->step();
  const std::int64_t current = year->column_int64(0);
  const quill::app::Span spans[] = {{quill::app::SpanKind::Career, 0},
                                    {quill::app::SpanKind::BestSeasons, 0},
                                    {quill::app::SpanKind::Season, current - 1}};
  const quill::app::Span span = spans[state.range(1)];
  const quill::app::Scope national{};
  std::size_t lines = 0;
  // A third argument of 1 times the first call after a write, when nothing read before is kept:
  // a row of a temporary table changes the connection's count of changed rows.
  const bool fresh = state.range(2) != 0;
  if (fresh) (void)c->exec("CREATE TEMP TABLE bump (x INTEGER)");
  for (auto _ : state) {
    if (fresh) {
      state.PauseTiming();
      (void)c->exec("INSERT INTO temp.bump VALUES (1)");
      state.ResumeTiming();
    }
    auto boards = quill::app::query_records(*c, span, national, current, std::nullopt, 10);
    if (!boards) {
      state.SkipWithError("query_records failed");
      return;
    }
    lines = boards->boards.size();
    benchmark::DoNotOptimize(boards->boards.data());
  }
  state.counters["seasons"] = seasons;
  state.counters["boards"] = static_cast<double>(lines);
}

// (seasons stored, span: 0 careers, 1 best seasons, 2 the last season); the two benchmarks
// take turns so that each stage of the save is timed by both before more seasons are played
BENCHMARK(Leaders)->Args({1, 0})->Args({1, 1})->Args({1, 2})->Unit(benchmark::kMillisecond);
BENCHMARK(QueryRecords)
    ->Args({1, 0, 0})->Args({1, 1, 0})->Args({1, 2, 0})->Args({1, 0, 1})->Args({1, 1, 1})->Args({1, 2, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Leaders)->Args({3, 0})->Args({3, 1})->Args({3, 2})->Unit(benchmark::kMillisecond);
BENCHMARK(QueryRecords)
    ->Args({3, 0, 0})->Args({3, 1, 0})->Args({3, 2, 0})->Args({3, 0, 1})->Args({3, 1, 1})->Args({3, 2, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Leaders)->Args({10, 0})->Args({10, 1})->Args({10, 2})->Unit(benchmark::kMillisecond);
BENCHMARK(QueryRecords)
    ->Args({10, 0, 0})->Args({10, 1, 0})->Args({10, 2, 0})->Args({10, 0, 1})->Args({10, 1, 1})->Args({10, 2, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
