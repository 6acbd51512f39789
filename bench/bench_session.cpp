// Readers beside a sim on a created "Fictional D1" save, through the real router: sixteen
// threads asking for the game state and the standings while one plays the regular season a day
// per call, or in one call of a week at a time. Reported: the readers' wait, median, 99th
// percentile and longest, in milliseconds; with callers served in turn and the sim letting
// readers through between days, the longest stays near one day's sim.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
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

void readers_beside_sim(benchmark::State& state, const char* scope) {
  DataHome home;
  auto app = quill::app::create_app({});
  quill::app::setup_app(*app);
  if (auto e = quill::bench::create_template_save(*app); !e.empty()) {
    state.SkipWithError(e.c_str());
    return;
  }
  Waits waits;
  double sims = 0;
  for (auto _ : state) {
    state.PauseTiming();
    call(*app, "open_save", R"({"id":"template"})");
    call(*app, "advance");
    state.ResumeTiming();
    std::atomic<bool> done{false};
    std::vector<std::thread> readers;
    for (int i = 0; i < 16; ++i) {
      readers.emplace_back([&, i] {
        while (!done) {
          const auto asked = std::chrono::steady_clock::now();
          call(*app, i % 2 == 0 ? "game_state" : "standings");
          waits.add(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - asked).count());
        }
      });
    }
    for (int n = 0; n < 28; ++n, ++sims) {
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
}

void BM_ReadersBesideDayByDaySim(benchmark::State& state) { readers_beside_sim(state, "day"); }
void BM_ReadersBesideWeekSims(benchmark::State& state) { readers_beside_sim(state, "week"); }

BENCHMARK(BM_ReadersBesideDayByDaySim)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_ReadersBesideWeekSims)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
