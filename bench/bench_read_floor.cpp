// What the library alone takes to read the rows behind the record book and the legends on the
// thirty-season save of bench_screen_reads, with nothing made of them: each statement stepped
// and every column of every row taken, by ranges of the table's key on connections of their own,
// on one thread and on every core, each round on connections opened afresh (an empty page cache,
// as every reader's is after another connection has written). It is the floor under the first
// call after a write of `leaders` and `rushmore*`, which must read all of these: no index or
// query shape spares the library a row of a full read, and the saves' tables are fixed.
//
// The save: QUILL_BENCH_SAVES/late30.sqlite, else the newest complete save folder of
// bench_screen_reads in its cache (run that first).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <fmt/core.h>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kRounds = 5;

std::optional<fs::path> find_save() {
  if (const char* given = std::getenv("QUILL_BENCH_SAVES")) {
    const fs::path p = fs::path(given) / "late30.sqlite";
    return fs::exists(p) ? std::optional(p) : std::nullopt;
  }
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  const fs::path root = std::getenv("QUILL_BENCH_CACHE") ? fs::path(std::getenv("QUILL_BENCH_CACHE"))
                                                         : exe.parent_path().parent_path() / "bench-cache";
  std::optional<fs::path> newest;
  fs::file_time_type when{};
  for (const auto& e : fs::directory_iterator(root, ec)) {
    const fs::path p = e.path() / "late30.sqlite";
    if (!fs::exists(e.path() / "complete") || !fs::exists(p)) continue;
    if (!newest || fs::last_write_time(p) > when) newest = p, when = fs::last_write_time(p);
  }
  return newest;
}

// A full read as the views make it: the statement, with ?1 and ?2 the ends of a range of the
// key, and the statement that finds the key's ends (none: one part, unbound).
struct Scan {
  const char* name;
  const char* sql;
  const char* ends;
};

const Scan kScans[] = {
    {"season lines, every closed year",
     "SELECT player_id, program_id, year, g, gs, sec, fgm, fga, tpm, tpa, ftm, fta, orb, drb, ast, stl, blk, tov, pf,"
     " pts, pm, dfga, dfgm, dsaved FROM player_seasons WHERE player_id BETWEEN ?1 AND ?2"
     " ORDER BY player_id, year, program_id",
     "SELECT (SELECT MIN(player_id) FROM player_seasons), (SELECT MAX(player_id) FROM player_seasons)"},
    {"box lines of the open year",
     "SELECT b.player_id, b.program_id, b.sec, b.fgm, b.fga, b.tpm, b.tpa, b.ftm, b.fta, b.orb, b.drb, b.ast, b.stl,"
     " b.blk, b.tov, b.pf, b.pts, b.pm, b.dfga, b.dfgm, b.dsaved, b.started FROM box_lines b"
     " WHERE b.game_id BETWEEN ?1 AND ?2",
     // the open year's games (the closed years keep a few box lines of their own)
     "SELECT MIN(id), MAX(id) FROM games WHERE year = (SELECT MAX(year) FROM games)"},
    {"played games, every year",
     "SELECT home_id, away_id, year FROM games WHERE id BETWEEN ?1 AND ?2 AND home_pts IS NOT NULL",
     "SELECT (SELECT MIN(id) FROM games), (SELECT MAX(id) FROM games)"},
    {"players",
     "SELECT id, position, status = 'departed', hs_class FROM players"
     " WHERE id BETWEEN ?1 AND ?2 AND status IN ('rostered', 'departed') ORDER BY id",
     "SELECT (SELECT MIN(id) FROM players), (SELECT MAX(id) FROM players)"},
    {"season results",
     "SELECT s.program_id, s.year, s.finish, s.conf_rank, COALESCE(s.conference_id, p.conference_id)"
     " FROM seasons s JOIN programs p ON p.id = s.program_id ORDER BY s.program_id, s.year",
     nullptr},
    {"awards", "SELECT player_id, year, program_id, kind, conference_id IS NULL, team FROM awards", nullptr},
};

struct Connections {
  std::vector<sqlite3*> list;
  Connections(const fs::path& file, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
      sqlite3* db = nullptr;
      if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        continue;
      }
      list.push_back(db);
    }
  }
  ~Connections() {
    for (sqlite3* db : list) sqlite3_close(db);
  }
  Connections(const Connections&) = delete;
  Connections& operator=(const Connections&) = delete;
};

std::pair<std::int64_t, std::int64_t> key_ends(sqlite3* db, const char* sql) {
  sqlite3_stmt* st = nullptr;
  std::pair<std::int64_t, std::int64_t> ends{0, -1};
  if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
    ends = {sqlite3_column_int64(st, 0), sqlite3_column_int64(st, 1)};
  sqlite3_finalize(st);
  return ends;
}

// Every row of one part, every column taken as the views take it (a number, or a text's bytes).
std::int64_t read_part(sqlite3_stmt* st, std::int64_t& rows) {
  std::int64_t sink = 0;
  const int columns = sqlite3_column_count(st);
  while (sqlite3_step(st) == SQLITE_ROW) {
    ++rows;
    for (int i = 0; i < columns; ++i) {
      if (sqlite3_column_type(st, i) == SQLITE_TEXT) sink += sqlite3_column_bytes(st, i);
      else sink += sqlite3_column_int64(st, i);
    }
  }
  return sink;
}

struct Timing {
  double ms = 0;
  std::int64_t rows = 0;
};

// One round: the scan's parts taken in turn by `threads` threads, each on a fresh connection.
Timing run_scan(const fs::path& file, const Scan& scan, std::size_t threads) {
  std::vector<std::pair<std::int64_t, std::int64_t>> parts;
  if (scan.ends) {
    // on a connection of its own: the ends read the table's first and last pages, which the
    // timed read must find uncached
    const Connections planner(file, 1);
    if (planner.list.empty()) return {-1, 0};
    const auto [first, last] = key_ends(planner.list[0], scan.ends);
    const std::int64_t count = static_cast<std::int64_t>(threads) * 4;
    const std::int64_t step = std::max<std::int64_t>((last - first + count) / count, 1);
    for (std::int64_t a = first; a <= last; a += step) parts.emplace_back(a, std::min(a + step - 1, last));
  } else {
    parts.emplace_back(0, 0);
  }
  const Connections fresh(file, threads);
  if (fresh.list.size() != threads) return {-1, 0};
  std::atomic<std::size_t> next{0};
  std::atomic<std::int64_t> rows{0}, sink{0};
  const auto t0 = Clock::now();
  std::vector<std::thread> pool;
  for (std::size_t t = 0; t < threads; ++t) {
    pool.emplace_back([&, t] {
      sqlite3_stmt* st = nullptr;
      if (sqlite3_prepare_v2(fresh.list[t], scan.sql, -1, &st, nullptr) != SQLITE_OK) return;
      std::int64_t mine = 0, seen = 0;
      for (std::size_t p; (p = next++) < parts.size();) {
        if (scan.ends) {
          sqlite3_bind_int64(st, 1, parts[p].first);
          sqlite3_bind_int64(st, 2, parts[p].second);
        }
        mine += read_part(st, seen);
        sqlite3_reset(st);
      }
      sqlite3_finalize(st);
      rows += seen;
      sink += mine;
    });
  }
  for (std::thread& th : pool) th.join();
  benchmark::DoNotOptimize(sink.load());
  return {std::chrono::duration<double, std::milli>(Clock::now() - t0).count(), rows.load()};
}

struct Row {
  std::string scan;
  std::size_t threads;
  double median_ms, slowest_ms;
  std::int64_t rows;
};
std::vector<Row>& table() {
  static std::vector<Row> rows;
  return rows;
}

void BM_Floor(benchmark::State& state, const Scan& scan, bool every_core) {
  const std::optional<fs::path> file = find_save();
  if (!file) {
    state.SkipWithError("no thirty-season save: set QUILL_BENCH_SAVES, or run bench_screen_reads first");
    return;
  }
  const std::size_t threads = every_core ? std::max(1u, std::thread::hardware_concurrency()) : 1;
  std::vector<double> times;
  std::int64_t rows = 0;
  for (auto _ : state) {
    for (int r = 0; r < kRounds; ++r) {
      const Timing t = run_scan(*file, scan, threads);
      if (t.ms < 0) {
        state.SkipWithError("the save could not be opened");
        return;
      }
      times.push_back(t.ms);
      rows = t.rows;
    }
    std::sort(times.begin(), times.end());
    state.SetIterationTime(times[times.size() / 2] / 1e3);
  }
  state.counters["rows"] = static_cast<double>(rows);
  table().push_back({scan.name, threads, times[times.size() / 2], times.back(), rows});
}

}  // namespace

int main(int argc, char** argv) {
  // as the program sets it: the library's allocation counts take a lock every thread shares
  sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
  for (const Scan& scan : kScans) {
    for (const bool every_core : {false, true}) {
      benchmark::RegisterBenchmark(fmt::format("{} ({})", scan.name, every_core ? "every core" : "one thread").c_str(),
                                   [&scan, every_core](benchmark::State& s) { BM_Floor(s, scan, every_core); })
          ->Iterations(1)
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond);
    }
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (table().empty()) return 0;
  fmt::print("\nThe library alone on the thirty-season save: every row and column of each full read,\n"
             "fresh connections each round; median of {} rounds (slowest), ms\n\n",
             kRounds);
  fmt::print("| {:<34} | {:>7} | {:>9} | {:>16} |\n", "read", "threads", "rows", "time");
  fmt::print("|{:-<36}|{:-<9}|{:-<11}|{:-<18}|\n", "", "", "", "");
  for (const Row& r : table())
    fmt::print("| {:<34} | {:>7} | {:>9} | {:>16} |\n", r.scan, r.threads, r.rows,
               fmt::format("{:.1f} ({:.1f})", r.median_ms, r.slowest_ms));
  return 0;
}
