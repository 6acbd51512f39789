// Whole seasons of a created "Fictional D1" save through the real router, with no decision of
// the user's: the regular season, the postseason, every off-season change and the recruiting
// weeks. Reports the time of each stage per season and the save's size after ten seasons; and
// the process's memory over thirty seasons with the screens' heaviest reads asked each
// preseason, before and after the save is closed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <fmt/core.h>

#include "app/context.hpp"
#include "app/data_folder.hpp"
#include "app/host.hpp"
#include "bench/app_bench.hpp"

namespace {

using quill::bench::call;
using quill::bench::DataHome;
using Clock = std::chrono::steady_clock;

constexpr int kSeasons = 10;

using Step = std::function<void(std::string_view, std::string)>;

struct StageTimes {
  double regular = 0, postseason = 0, close = 0, offseason = 0, recruiting = 0;
};

// One season from its preseason to the next one's.
void play_season(const Step& step, StageTimes& t) {
  auto timed = [](double& total, auto&& body) {
    const auto t0 = Clock::now();
    body();
    total += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
  };
  timed(t.regular, [&] { step("advance", "{}"), step("sim", R"({"scope":"phase"})"); });
  timed(t.postseason, [&] { step("advance", "{}"), step("sim", R"({"scope":"phase"})"); });
  timed(t.close, [&] { step("advance", "{}"); });
  timed(t.offseason, [&] { step("advance", "{}"), step("advance", "{}"), step("advance", "{}"); });
  timed(t.recruiting, [&] {
    for (int week = 1; week <= 4; ++week) step("auto_recruit_week", "{}"), step("end_recruiting_week", "{}");
    step("finish_signing", "{}");
  });
  timed(t.offseason, [&] { step("advance", "{}"), step("advance", "{}"), step("advance", "{}"); });
}

// A created save with program 1 chosen, and the step that runs a command on it (the first
// failure kept in `error`).
Step start_save(quill::app::AppContext& app, std::string& error, std::string_view name) {
  Step step = [&app, &error](std::string_view command, std::string args) {
    const quill::app::Reply r = call(app, command, std::move(args));
    if (!r.ok && error.empty()) error = fmt::format("{}: {}", command, r.json.substr(0, 300));
  };
  const std::string universe =
      quill::universe_json(quill::load_universe(*quill::find_shipped_universe("builtin")));
  step("create_save",
       fmt::format(R"({{"name":"{}","universe":{},"rules":{{"coach_firing":false}}}})", name, universe));
  step("choose_program",
       R"({"programId":1,"firstName":"Ann","lastName":"Coach","recruiting":34,"scouting":33,"development":33})");
  return step;
}

void TenSeasons(benchmark::State& state) {
  DataHome home;
  auto app = quill::app::create_app({});
  std::string error;
  StageTimes t;
  for (auto _ : state) {
    const Step step = start_save(*app, error, "ten");
    for (int season = 0; season < kSeasons && error.empty(); ++season) play_season(step, t);
    step("close_save", "{}");
  }
  if (!error.empty()) {
    state.SkipWithError(error.c_str());
    return;
  }
  const double regular = t.regular, postseason = t.postseason, close = t.close, offseason = t.offseason,
               recruiting = t.recruiting;
  auto saves = quill::app::saves_dir();
  const double per = static_cast<double>(kSeasons) * static_cast<double>(state.iterations());
  state.counters["regular_ms"] = regular / per;
  state.counters["postseason_ms"] = postseason / per;
  state.counters["close_ms"] = close / per;
  state.counters["offseason_ms"] = offseason / per;
  state.counters["recruiting_ms"] = recruiting / per;
  state.counters["save_MB"] =
      saves ? static_cast<double>(std::filesystem::file_size(*saves / "ten.sqlite")) / 1e6 : 0.0;
}
BENCHMARK(TenSeasons)->Iterations(1)->Unit(benchmark::kSecond);

// A line of /proc/self/status ("VmRSS", "VmHWM") in MB.
double status_mb(std::string_view key) {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(std::string(key) + ":", 0) == 0) return std::stod(line.substr(key.size() + 1)) / 1024.0;
  }
  return 0;
}

// The reads of the screens that build and keep the most: the record book, the legends, the
// preview, the program's history and the recruiting board.
constexpr std::pair<const char*, const char*> kHeavyReads[] = {
    {"records_meta", "{}"},
    {"leaders", R"({"span":{"kind":"career"},"scope":{"kind":"national"}})"},
    {"leaders", R"({"span":{"kind":"best_seasons"},"scope":{"kind":"national"}})"},
    {"leaderboard", R"({"span":{"kind":"best_seasons"},"scope":{"kind":"national"},"stat":"PTS"})"},
    {"leaderboard", R"({"span":{"kind":"career"},"scope":{"kind":"national"},"stat":"PTS"})"},
    {"rushmore", R"({"scope":{"kind":"national"}})"},
    {"rushmore", R"({"scope":{"kind":"program","id":1}})"},
    {"rushmore_candidates", "{}"},
    {"season_preview", "{}"},
    {"program_history", R"({"programId":1})"},
    {"history_timeline", "{}"},
    {"standings", "{}"},
    {"team_stats", R"({"programId":1})"},
    {"recruits", "{}"},
};

void ThirtySeasonsMemory(benchmark::State& state) {
  DataHome home;
  auto app = quill::app::create_app({});
  std::string error;
  StageTimes t;
  int refused = 0;  // reads answered with an error: each is named once on stderr
  for (auto _ : state) {
    const Step step = start_save(*app, error, "thirty");
    for (int season = 1; season <= 30 && error.empty(); ++season) {
      play_season(step, t);
      for (const auto& [name, args] : kHeavyReads) {
        const quill::app::Reply r = call(*app, name, args);
        if (!r.ok && refused++ == 0) fmt::print(stderr, "{} {}: {}\n", name, args, r.json);
      }
      if (season == 12 || season == 30) {
        const std::string at = std::to_string(season);
        state.counters["rss_MB_" + at] = status_mb("VmRSS");
        state.counters["peak_MB_" + at] = status_mb("VmHWM");
      }
    }
    step("close_save", "{}");
    state.counters["rss_MB_closed"] = status_mb("VmRSS");
  }
  state.counters["refused_reads"] = refused;
  if (!error.empty()) state.SkipWithError(error.c_str());
}
BENCHMARK(ThirtySeasonsMemory)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
