// What a season's turn of the year costs as the league grows old: a created "Fictional D1" save
// played season by season through the real router, kept as its first season's postseason ends
// and again as its thirtieth's does (the same point of the year, just before the season's
// close). On fresh copies of both, run by run and alternating between them so that both meet
// the machine as it is, it times `open_save`, the season close (`advance` from the finished
// postseason) and the three off-season advances after it; then a table sets each step's median
// at one season beside its median at thirty, with the ratio and whether it stays within 1.3x.
//
// Thirty seasons take minutes to play, so the two saves are kept in a cache folder
// (QUILL_BENCH_CACHE, or bench-cache/ beside this program's bench/ folder), in growth/ under a
// key made of this program's own bytes: a rebuild plays them again, so a changed engine or
// schema never times a stale save.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <fmt/core.h>

#include "app/context.hpp"
#include "app/data_folder.hpp"
#include "app/host.hpp"
#include "bench/app_bench.hpp"

namespace {

namespace fs = std::filesystem;
using quill::app::Reply;
using quill::bench::call;
using Clock = std::chrono::steady_clock;

constexpr int kLastSeason = 30;
constexpr int kRuns = 9;  // timed runs of each save, alternating
constexpr double kGoal = 1.3;
constexpr std::array<int, 2> kKept = {1, kLastSeason};

double ms_since(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

// A key of the running program's bytes: the saves it plays are good for this build only.
std::string program_key() {
  std::ifstream in("/proc/self/exe", std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return fmt::format("{:016x}", std::hash<std::string>{}(bytes));
}

fs::path cache_root() {
  if (const char* dir = std::getenv("QUILL_BENCH_CACHE")) return dir;
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::temp_directory_path() / "quill-bench-cache" : exe.parent_path().parent_path() / "bench-cache";
}

std::string kept_name(int season) { return fmt::format("season-{}", season); }

// The played league and the two kept saves.
struct GrowingSave {
  quill::bench::DataHome home;
  std::shared_ptr<quill::app::AppContext> app = quill::app::create_app({});
  fs::path saves, cache;
  std::string error;
  bool played = false;
  double build_s = 0;

  GrowingSave() {
    quill::app::setup_app(*app);
    saves = *quill::app::saves_dir();
    fs::create_directories(saves);
    // One folder of saves per build under growth/: the saves of an older program are never read
    // again, so they go as this one plays its own.
    const fs::path kept = cache_root() / "growth";
    cache = kept / program_key();
    if (fs::exists(cache / "complete")) return;
    std::error_code ec;
    fs::remove_all(kept, ec);
    fs::create_directories(cache);
    const auto t0 = Clock::now();
    play();
    build_s = ms_since(t0) / 1000.0;
    played = true;
    if (error.empty()) std::ofstream(cache / "complete") << "thirty seasons of Fictional D1\n";
  }
  ~GrowingSave() { quill::app::shutdown_app(*app); }

  // The command's answer kept only when it fails, and after the first failure nothing more runs.
  bool step(std::string_view name, std::string args = "{}") {
    if (error.empty()) {
      const Reply r = call(*app, name, std::move(args));
      if (!r.ok) error = fmt::format("{}: {}", name, r.json.substr(0, 300));
    }
    return error.empty();
  }
  // The save of `season` as it stands, closed so that all of it is in the one file, copied into
  // the cache, and opened again to play on.
  void keep(int season) {
    if (step("close_save"))
      fs::copy_file(saves / "growing.sqlite", cache / (kept_name(season) + ".sqlite"),
                    fs::copy_options::overwrite_existing);
    step("open_save", R"({"id":"growing"})");
  }
  // Season after season from the first preseason, with no decision of the user's; each kept
  // season is copied once its postseason is played.
  void play() {
    const std::string universe =
        quill::universe_json(quill::load_universe(*quill::find_shipped_universe("builtin")));
    step("create_save",
         fmt::format(R"({{"name":"growing","universe":{},"rules":{{"coach_firing":false}}}})", universe));
    step("choose_program",
         R"({"programId":1,"firstName":"Ann","lastName":"Coach","recruiting":34,"scouting":33,"development":33})");
    for (int season = 1; season <= kLastSeason && error.empty(); ++season) {
      step("advance"), step("sim", R"({"scope":"phase"})");
      step("advance"), step("sim", R"({"scope":"phase"})");
      if (std::find(kKept.begin(), kKept.end(), season) != kKept.end()) keep(season);
      if (season == kLastSeason) break;
      for (int i = 0; i < 4; ++i) step("advance");  // the close and three off-season steps
      for (int week = 1; week <= 4; ++week) step("auto_recruit_week"), step("end_recruiting_week");
      step("finish_signing");
      for (int i = 0; i < 3; ++i) step("advance");
    }
    step("close_save");
  }

  // A fresh copy of the kept save, written out to the disk as a save a player opens long after
  // it was last written would be: otherwise the first sync of its log, inside a timed call,
  // would flush the copy too.
  std::string fresh_copy(int season) {
    const std::string id = kept_name(season);
    fs::copy_file(cache / (id + ".sqlite"), saves / (id + ".sqlite"), fs::copy_options::overwrite_existing);
    if (const int fd = ::open((saves / (id + ".sqlite")).c_str(), O_RDONLY | O_CLOEXEC); fd >= 0) {
      (void)::fsync(fd);
      ::close(fd);
    }
    return id;
  }
};

// The timed steps, in the order a run takes them.
constexpr std::array<const char*, 6> kSteps = {
    "open_save", "season close (advance)", "off-season advance 1", "off-season advance 2", "off-season advance 3",
    "three off-season advances"};

struct Timings {
  std::array<std::array<std::vector<double>, kSteps.size()>, kKept.size()> ms;  // [save][step] per run
  std::array<std::int64_t, kKept.size()> closed_seasons{};
  std::array<std::string, kKept.size()> phase_after;
};
Timings& timings() {
  static Timings t;
  return t;
}

// One run on a fresh copy of the save kept at `season`: every step's wall time in ms.
bool time_run(GrowingSave& save, std::size_t which, std::string& error) {
  Timings& t = timings();
  const std::string id = save.fresh_copy(kKept[which]);
  auto timed = [&](std::size_t row, std::string_view command, std::string args) {
    const auto t0 = Clock::now();
    const Reply r = call(*save.app, command, std::move(args));
    const double ms = ms_since(t0);
    if (!r.ok) {
      error = fmt::format("{} on {}: {}", command, id, r.json.substr(0, 300));
      return -1.0;
    }
    t.ms[which][row].push_back(ms);
    return ms;
  };
  if (timed(0, "open_save", fmt::format(R"({{"id":"{}"}})", id)) < 0) return false;
  if (t.phase_after[which].empty())
    t.closed_seasons[which] = quill::bench::scalar_on_save(*save.app, "SELECT COUNT(DISTINCT year) FROM seasons");
  bool ok = timed(1, "advance", "{}") >= 0;
  double offseason = 0;
  for (std::size_t i = 0; ok && i < 3; ++i) {
    const double ms = timed(2 + i, "advance", "{}");
    ok = ms >= 0;
    offseason += ms;
  }
  if (ok) t.ms[which][5].push_back(offseason);
  if (ok && t.phase_after[which].empty()) {
    const Reply state = call(*save.app, "game_state");
    const auto at = state.json.find(R"("phase":")");
    t.phase_after[which] = at == std::string::npos ? "?" : state.json.substr(at + 9, state.json.find('"', at + 9) - at - 9);
  }
  call(*save.app, "close_save");
  return ok;
}

GrowingSave& growing_save() {
  static GrowingSave save;
  return save;
}

void time_growth(benchmark::State& state) {
  GrowingSave& save = growing_save();
  for (auto _ : state) {
    if (!save.error.empty()) return state.SkipWithError(save.error.c_str());
    const auto t0 = Clock::now();
    std::string error;
    for (int run = 0; run < kRuns; ++run) {
      for (std::size_t which = 0; which < kKept.size(); ++which) {
        if (!time_run(save, which, error)) return state.SkipWithError(error.c_str());
      }
    }
    state.SetIterationTime(ms_since(t0) / 1000.0);
  }
}

double median(std::vector<double> v) {
  if (v.empty()) return -1;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void print_table() {
  const Timings& t = timings();
  const GrowingSave& save = growing_save();
  fmt::print("\nSaves in {} ({}).\n"
             "The first and the thirtieth season as each postseason ends, {} and {} closed seasons stored\n"
             "before it; after the three off-season advances the phase is {} and {}. Wall time in ms, median\n"
             "of {} runs per save, the two saves alternating run by run, each run on a fresh copy.\n\n",
             save.cache.string(), save.played ? fmt::format("played now in {:.0f} s", save.build_s) : "reused",
             t.closed_seasons[0], t.closed_seasons[1], t.phase_after[0], t.phase_after[1], kRuns);
  fmt::print("| {:<27} | {:>12} | {:>13} | {:>6} | {:<12} |\n", "step", "ms at 1", "ms at 30", "ratio",
             fmt::format("within {}x", kGoal));
  fmt::print("|{:-<29}|{:->14}|{:->15}|{:->8}|{:-<14}|\n", "", "", "", "", "");
  for (std::size_t row = 0; row < kSteps.size(); ++row) {
    const double one = median(t.ms[0][row]), thirty = median(t.ms[1][row]);
    const double ratio = one > 0 ? thirty / one : -1;
    fmt::print("| {:<27} | {:>12.1f} | {:>13.1f} | {:>6.2f} | {:<12} |\n", kSteps[row], one, thirty, ratio,
               ratio >= 0 && ratio <= kGoal ? "yes" : "no");
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RegisterBenchmark("growth 1 vs 30 seasons", time_growth)
      ->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
  benchmark::RunSpecifiedBenchmarks();
  if (!timings().ms[0][0].empty()) print_table();
  benchmark::Shutdown();
  return 0;
}
