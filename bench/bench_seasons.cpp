// Whole seasons of a created "Fictional D1" save through the real router, with no decision of
// the user's: the regular season, the postseason, every off-season change and the recruiting
// weeks. Reports the time of each stage per season and the save's size after ten seasons.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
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

void TenSeasons(benchmark::State& state) {
  DataHome home;
  auto app = quill::app::create_app({});
  const std::string universe =
      quill::universe_json(quill::load_universe(*quill::find_shipped_universe("builtin")));
  std::string error;
  auto step = [&](std::string_view name, std::string args = "{}") {
    const quill::app::Reply r = call(*app, name, std::move(args));
    if (!r.ok && error.empty()) error = fmt::format("{}: {}", name, r.json);
  };
  double regular = 0, postseason = 0, close = 0, offseason = 0, recruiting = 0;
  auto timed = [](double& total, auto&& body) {
    const auto t0 = Clock::now();
    body();
    total += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
  };
  for (auto _ : state) {
    step("create_save", fmt::format(R"({{"name":"ten","universe":{},"rules":{{"coach_firing":false}}}})", universe));
    step("choose_program",
         R"({"programId":1,"firstName":"Ann","lastName":"Coach","recruiting":34,"scouting":33,"development":33})");
    for (int season = 0; season < kSeasons && error.empty(); ++season) {
      timed(regular, [&] { step("advance"), step("sim", R"({"scope":"phase"})"); });
      timed(postseason, [&] { step("advance"), step("sim", R"({"scope":"phase"})"); });
      timed(close, [&] { step("advance"); });
      timed(offseason, [&] { step("advance"), step("advance"), step("advance"); });
      timed(recruiting, [&] {
        for (int week = 1; week <= 4; ++week) step("auto_recruit_week"), step("end_recruiting_week");
        step("finish_signing");
      });
      timed(offseason, [&] { step("advance"), step("advance"), step("advance"); });
    }
    step("close_save");
  }
  if (!error.empty()) {
    state.SkipWithError(error.c_str());
    return;
  }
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

}  // namespace

BENCHMARK_MAIN();
