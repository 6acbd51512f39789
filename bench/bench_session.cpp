// Readers beside a sim on a created "Fictional D1" save, through the real router: sixteen
// threads asking for the game state and the standings, or for the reads of every screen in
// turn (the season views, the recruiting board, the record book, the legends, the program's
// pages), while one plays the regular season a day per call, a week at a time, or in one call
// of the whole phase. Reported: the readers' wait, median, 99th percentile and longest, in
// milliseconds, and the answers that were errors; with callers served in turn and the sim
// letting readers through between days, the longest stays near one day's sim.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "bench/app_bench.hpp"

namespace {

using quill::bench::call;
using quill::bench::DataHome;

struct Waits {
  std::mutex mutex;
  std::vector<double> ms;
  void add(double v) {
    std::lock_guard lock(mutex);
    ms.push_back(v);
  }
};

struct Read {
  const char* name;
  const char* args;
};
constexpr Read kStateAndStandings[] = {{"game_state", "{}"}, {"standings", "{}"}};
// What the screens ask for, the season views first; each answers on a save in its regular season.
constexpr Read kScreenReads[] = {
    {"game_state", "{}"},
    {"standings", "{}"},
    {"home_week", R"({"programId":1})"},
    {"roster", R"({"programId":1})"},
    {"team_stats", R"({"programId":1})"},
    {"recruits", "{}"},
    {"leaders", R"({"span":{"kind":"career"},"scope":{"kind":"national"}})"},
    {"leaderboard", R"({"span":{"kind":"career"},"scope":{"kind":"national"},"stat":"PTS"})"},
    {"records_meta", "{}"},
    {"rushmore", R"({"scope":{"kind":"national"}})"},
    {"rushmore_candidates", "{}"},
    {"program_history", R"({"programId":1})"},
    {"coaching_career", "{}"},
    {"budget", "{}"},
    {"season_preview", "{}"},
    {"preseason_poll", "{}"},
};

// The sim's calls: `calls` of one scope.
void readers_beside_sim(benchmark::State& state, std::span<const Read> reads, const char* scope, int calls) {
  DataHome home;
  auto app = quill::app::create_app({});
  quill::app::setup_app(*app);
  if (auto e = quill::bench::create_template_save(*app); !e.empty()) {
    state.SkipWithError(e.c_str());
    return;
  }
  Waits waits;
  double sims = 0;
  std::atomic<int> errors{0};
  for (auto _ : state) {
    state.PauseTiming();
    call(*app, "open_save", R"({"id":"template"})");
    call(*app, "advance");
    state.ResumeTiming();
    std::atomic<bool> done{false};
    std::vector<std::thread> readers;
    for (int i = 0; i < 16; ++i) {
      readers.emplace_back([&, i] {
        for (std::size_t k = static_cast<std::size_t>(i); !done; ++k) {
          const Read& read = reads[k % reads.size()];
          const auto asked = std::chrono::steady_clock::now();
          const bool ok = call(*app, read.name, read.args).ok;
          waits.add(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - asked).count());
          if (!ok) ++errors;
        }
      });
    }
    for (int n = 0; n < calls; ++n, ++sims) {
      if (!call(*app, "sim", std::string(R"({"scope":")") + scope + "\"}").ok) break;
    }
    done = true;
    for (auto& t : readers) t.join();
    call(*app, "close_save");
  }
  std::sort(waits.ms.begin(), waits.ms.end());
  if (waits.ms.empty()) return;
  const auto at = [&](double q) { return waits.ms[static_cast<std::size_t>(q * static_cast<double>(waits.ms.size() - 1))]; };
  state.counters["reader_p50_ms"] = at(0.5);
  state.counters["reader_p99_ms"] = at(0.99);
  state.counters["reader_max_ms"] = waits.ms.back();
  state.counters["reads"] = static_cast<double>(waits.ms.size());
  state.counters["sims"] = sims;
  state.counters["errors"] = errors.load();
}

void BM_ReadersBesideDayByDaySim(benchmark::State& state) { readers_beside_sim(state, kStateAndStandings, "day", 28); }
void BM_ReadersBesideWeekSims(benchmark::State& state) { readers_beside_sim(state, kStateAndStandings, "week", 28); }
void BM_ScreenReadsBesideDayByDaySim(benchmark::State& state) { readers_beside_sim(state, kScreenReads, "day", 28); }
void BM_ScreenReadsBesidePhaseSim(benchmark::State& state) { readers_beside_sim(state, kScreenReads, "phase", 1); }

BENCHMARK(BM_ReadersBesideDayByDaySim)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_ReadersBesideWeekSims)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_ScreenReadsBesideDayByDaySim)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_ScreenReadsBesidePhaseSim)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
