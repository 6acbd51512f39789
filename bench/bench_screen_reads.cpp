// The commands the screens read, timed on a big, old save through the real router: a created
// "Fictional D1" save (365 programs) with ten closed seasons, the eleventh simmed to its last
// regular-season week. Each read is timed as the first call after a write (a no-op UPDATE of a
// row of every table moves the file's state, so nothing kept from before may serve it) and as a
// repeated call; after the runs a table sets both beside the goal. Beside the late-season save:
// the tenth season's Season Review (the phase after its postseason), its recruiting board in
// the second recruiting week (after one week's report), the coached game's action late in its
// second half (each call replays the game so far), the hub's reads after a day played, the
// eleventh regular season's `sim` "phase", and the record book and the legends of the same
// league thirty seasons on.
//
// Playing ten seasons takes minutes, so the saves are kept in a cache folder (QUILL_BENCH_CACHE,
// or bench-cache/ beside this program's bench/ folder), under a key made of this program's own
// bytes: any rebuild plays them again, so a changed engine or schema never reads a stale save.
// QUILL_BENCH_SAVES names a folder of saves to use as they stand whatever built them (played
// into it first when it holds none): for work on the reads alone, where play is unchanged and
// replaying ten seasons after every build would only cost time.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <fmt/core.h>

#include "app/context.hpp"
#include "app/data_folder.hpp"
#include "app/host.hpp"
#include "bench/app_bench.hpp"

namespace {

namespace fs = std::filesystem;
using quill::app::AppContext;
using quill::app::Reply;
using quill::bench::call;
using Clock = std::chrono::steady_clock;

constexpr int kSeasons = 10;
constexpr int kFirstCalls = 5;
constexpr int kRepeatedCalls = 10;
constexpr const char* kCoach =
    R"({"programId":1,"firstName":"Ann","lastName":"Coach","recruiting":34,"scouting":33,"development":33})";
constexpr int kLongSeasons = 30;

double ms_since(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

// The processor time of every thread of the process so far, in ms: the work a call does, which
// a loaded machine stretches far less than the time it takes.
double process_cpu_ms() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double median(std::vector<double> v) {
  if (v.empty()) return -1;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// FNV-1a of the running program's file.
std::string program_key() {
  std::ifstream in("/proc/self/exe", std::ios::binary);
  std::uint64_t h = 1469598103934665603ull;
  std::vector<char> buf(1 << 16);
  while (in.read(buf.data(), static_cast<std::streamsize>(buf.size())) || in.gcount() > 0) {
    for (std::streamsize i = 0; i < in.gcount(); ++i) h = (h ^ static_cast<unsigned char>(buf[static_cast<std::size_t>(i)])) * 1099511628211ull;
  }
  return fmt::format("{:016x}", h);
}

fs::path cache_root() {
  if (const char* dir = std::getenv("QUILL_BENCH_CACHE")) return dir;
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::temp_directory_path() / "quill-bench-cache" : exe.parent_path().parent_path() / "bench-cache";
}

// The clock of a game_day answer, late in the second half (or in overtime).
bool late_in_game(const std::string& view) {
  const auto at = view.find(R"("state":{"period":)");
  if (at == std::string::npos) return true;
  const int period = std::atoi(view.c_str() + at + 18);
  const auto clock = view.find(R"("clock":)", at);
  return period > 2 || (period == 2 && clock != std::string::npos && std::atof(view.c_str() + clock + 8) < 240.0);
}

// The ids the reads ask about, found on the late-season save.
struct Ids {
  std::int64_t program = 1, next_game = 0, last_game = 0, player = 0, coach = 0, conference = 0, closed_year = 0,
               rival = 0, recruit = 0;
};

// The kept saves ("review", "recruiting", "regular", "late", "live") and the one open now.
struct OldSave {
  quill::bench::DataHome home;
  std::shared_ptr<AppContext> app = quill::app::create_app({});
  fs::path saves, cache;
  std::string error, open;
  bool played = false;
  double build_s = 0;
  Ids ids;

  OldSave() {
    quill::app::setup_app(*app);
    saves = *quill::app::saves_dir();
    fs::create_directories(saves);
    const char* given = std::getenv("QUILL_BENCH_SAVES");
    const fs::path root = cache_root();
    cache = given ? fs::path(given) : root / ("screen-reads-" + program_key());
    if (!fs::exists(cache / "complete")) {
      std::error_code ec;
      if (!given && fs::exists(root, ec)) {  // saves of an older program are never read again
        for (const auto& e : fs::directory_iterator(root, ec))
          if (e.path().filename().string().rfind("screen-reads-", 0) == 0) fs::remove_all(e.path(), ec);
      }
      fs::create_directories(cache);
      const auto t0 = Clock::now();
      play();
      build_s = ms_since(t0) / 1000.0;
      played = true;
      if (!error.empty()) return;
      std::ofstream(cache / "complete") << "ten seasons of Fictional D1\n";
    }
    if (use("late")) find_ids();
  }
  ~OldSave() {
    if (!open.empty()) call(*app, "close_save");
    quill::app::shutdown_app(*app);
  }

  void step(std::string_view name, std::string args = "{}") {
    if (!error.empty()) return;
    const Reply r = call(*app, name, std::move(args));
    if (!r.ok) error = fmt::format("{}: {}", name, r.json.substr(0, 300));
  }
  // The playing save as it stands, copied into the cache under `name`.
  void keep(const std::string& name) {
    step("close_save");
    if (!error.empty()) return;
    fs::copy_file(saves / "old.sqlite", cache / (name + ".sqlite"), fs::copy_options::overwrite_existing);
    step("open_save", R"({"id":"old"})");
  }
  // One season from its regular season's first day to the next preseason; the last of the
  // ten keeps its Season Review and its second recruiting week.
  void play_season(bool last) {
    step("sim", R"({"scope":"phase"})");
    step("advance"), step("sim", R"({"scope":"phase"})");
    step("advance");
    if (last) keep("review");
    for (int i = 0; i < 3; ++i) step("advance");
    for (int week = 1; week <= 4; ++week) {
      step("auto_recruit_week"), step("end_recruiting_week");
      if (last && week == 1) keep("recruiting");
    }
    step("finish_signing");
    for (int i = 0; i < 3; ++i) step("advance");
  }
  void play() {
    const std::string universe =
        quill::universe_json(quill::load_universe(*quill::find_shipped_universe("builtin")));
    step("create_save", fmt::format(R"({{"name":"old","universe":{},"rules":{{"coach_firing":false}}}})", universe));
    step("choose_program", kCoach);
    for (int season = 0; season < kSeasons && error.empty(); ++season) {
      step("advance");
      play_season(season == kSeasons - 1);
    }
    step("advance");
    keep("regular");
    step("sim", R"({"scope":{"to_week":15}})");
    keep("late");
    step("play_next_game"), step("start_game");
    if (!error.empty()) return;
    Reply r = call(*app, "game_sim", R"({"until":"half"})");
    while (r.ok && !late_in_game(r.json)) r = call(*app, "game_action", R"({"action":{"kind":"staff"}})");
    if (!r.ok) error = "live game: " + r.json.substr(0, 300);
    keep("live");
    // On from the eleventh regular season to the thirty-first, late in its regular season.
    step("close_save");
    if (!error.empty()) return;
    fs::copy_file(cache / "regular.sqlite", saves / "old.sqlite", fs::copy_options::overwrite_existing);
    step("open_save", R"({"id":"old"})");
    for (int season = kSeasons; season < kLongSeasons && error.empty(); ++season) {
      if (season > kSeasons) step("advance");
      play_season(false);
    }
    step("advance");
    step("sim", R"({"scope":{"to_week":15}})");
    keep("late30");
    step("close_save");
  }

  // Opens a fresh copy of the kept save `name` unless it is open already and `fresh` is false.
  bool use(const std::string& name, bool fresh = false) {
    if (!error.empty()) return false;
    if (open == name && !fresh) return true;
    if (!open.empty()) call(*app, "close_save");
    open.clear();
    fs::copy_file(cache / (name + ".sqlite"), saves / (name + ".sqlite"), fs::copy_options::overwrite_existing);
    // A save a player opens was written out long before; a copy left to the system's writeback
    // would instead be flushed by the first sync of the save's log, inside a timed call.
    if (const int fd = ::open((saves / (name + ".sqlite")).c_str(), O_RDONLY | O_CLOEXEC); fd >= 0) {
      (void)::fsync(fd);
      ::close(fd);
    }
    const Reply r = call(*app, "open_save", fmt::format(R"({{"id":"{}"}})", name));
    if (!r.ok) {
      error = "open_save " + name + ": " + r.json.substr(0, 300);
      return false;
    }
    open = name;
    bump.clear();
    return true;
  }
  std::int64_t scalar(const std::string& sql) { return quill::bench::scalar_on_save(*app, sql.c_str()); }

  // The write before each first call: one row of every table rewritten with its own value, so
  // that it changes nothing but counts as a change of every table, and nothing kept from before
  // may serve the call. The statements are made once per save from its own schema.
  std::vector<std::string> bump;
  void write_every_table() {
    if (bump.empty()) {
      std::lock_guard lock(app->session.mutex);
      quill::db::Connection& c = app->session.save->connection;
      std::vector<std::string> tables;
      if (auto st = c.prepare("SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite_%'")) {
        while (true) {
          const auto more = st->step();
          if (!more || !*more) break;
          tables.push_back(st->column_text(0));
        }
      }
      for (const std::string& t : tables) {
        // names read from the save's own schema, quoted
        auto st = c.prepare("SELECT name FROM pragma_table_info(?1) WHERE cid = 0");
        if (!st) continue;
        st->bind(1, t);
        const auto row = st->step();
        if (!row || !*row) continue;
        const std::string col = st->column_text(0);
        bump.push_back(fmt::format(R"(UPDATE "{0}" SET "{1}" = "{1}" WHERE "{1}" IS (SELECT "{1}" FROM "{0}" LIMIT 1))",
                                   t, col));
      }
    }
    for (const std::string& sql : bump) quill::bench::exec_on_save(*app, sql.c_str());
  }

  void find_ids() {
    Ids& i = ids;
    i.program = scalar("SELECT user_program_id FROM game");
    const std::string mine = fmt::format("(home_id = {0} OR away_id = {0}) AND year = (SELECT year FROM game)", i.program);
    i.next_game = scalar("SELECT id FROM games WHERE home_pts IS NULL AND " + mine + " ORDER BY day LIMIT 1");
    i.last_game = scalar("SELECT id FROM games WHERE home_pts IS NOT NULL AND " + mine + " ORDER BY day DESC LIMIT 1");
    i.player = scalar(fmt::format("SELECT player_id FROM player_seasons WHERE program_id = {} GROUP BY player_id "
                                  "ORDER BY COUNT(*) DESC, player_id LIMIT 1", i.program));
    i.coach = scalar(fmt::format("SELECT id FROM coaches WHERE program_id = {} AND role = 'head'", i.program));
    i.conference = scalar(fmt::format("SELECT conference_id FROM programs WHERE id = {}", i.program));
    i.closed_year = scalar("SELECT MAX(year) FROM seasons");
    // the hottest rival, the first of the program's rivals
    const Reply rivals = call(*app, "rivals", fmt::format(R"({{"programId":{}}})", i.program));
    if (const auto at = rivals.json.find(R"("program_id":)"); rivals.ok && at != std::string::npos)
      i.rival = std::atoll(rivals.json.c_str() + at + 13);
  }
};

OldSave& old_save() {
  static OldSave save;
  return save;
}

// One line of the table.
struct Row {
  explicit Row(std::string name, double goal = 50) : label(std::move(name)), goal_ms(goal) {}
  std::string label;
  double goal_ms = 50;
  double first_ms = -1, first_max_ms = -1, repeat_ms = -1;
  double first_cpu_ms = -1;  // median processor time of the first calls, all threads
  std::size_t bytes = 0;
  std::string note;
};
std::vector<Row>& rows() {
  static std::vector<Row> all;
  return all;
}

struct Read {
  const char* label;
  const char* save;
  const char* command;
  std::function<std::string(const Ids&)> args;
};

std::string none(const Ids&) { return "{}"; }
std::string program(const Ids& i) { return fmt::format(R"({{"programId":{}}})", i.program); }

std::vector<Read> reads() {
  using I = const Ids&;
  return {
      {"game_state", "late", "game_state", none},
      {"home_week", "late", "home_week", program},
      {"team_ranks", "late", "team_ranks", program},
      {"league_team_stats", "late", "league_team_stats", [](I) { return std::string(R"({"season":null})"); }},
      {"team_stats", "late", "team_stats", program},
      {"player_ratings", "late", "player_ratings", none},
      {"roster", "late", "roster", program},
      {"schedule", "late", "schedule", program},
      {"standings", "late", "standings", none},
      {"standings_odds", "late", "standings_odds", none},
      {"net_moves", "late", "net_moves", [](I) { return std::string(R"({"week":14})"); }},
      {"national_games", "late", "national_games", [](I) { return std::string(R"({"week":14})"); }},
      {"week_notes", "late", "week_notes", [](I) { return std::string(R"({"week":14})"); }},
      {"game_preview", "late", "game_preview", [](I i) { return fmt::format(R"({{"gameId":{}}})", i.next_game); }},
      {"box_score", "late", "box_score", [](I i) { return fmt::format(R"({{"gameId":{}}})", i.last_game); }},
      {"brackets", "late", "brackets", none},
      {"preseason_poll", "late", "preseason_poll", [](I) { return std::string(R"({"year":null})"); }},
      {"season_preview", "late", "season_preview", none},
      {"rotation", "late", "rotation", none},
      {"strategy", "late", "strategy", none},
      {"budget", "late", "budget", none},
      {"development_report", "late", "development_report", program},
      {"conference_summary", "late", "conference_summary", none},
      {"coaching_career", "late", "coaching_career", none},
      {"coach_history", "late", "coach_history", [](I i) { return fmt::format(R"({{"coachId":{}}})", i.coach); }},
      {"mandate", "late", "mandate", none},
      {"season_review (Season Review)", "review", "season_review", none},
      {"evaluation (Season Review)", "review", "evaluation", none},
      {"award_ceremony (Season Review)", "review", "award_ceremony",
       [](I i) { return fmt::format(R"({{"year":{}}})", i.closed_year); }},
      {"program_history", "late", "program_history", program},
      {"program_ledger", "late", "program_ledger", none},
      {"history_timeline", "late", "history_timeline", none},
      {"conference_history", "late", "conference_history",
       [](I i) { return fmt::format(R"({{"conferenceId":{}}})", i.conference); }},
      {"program_honors", "late", "program_honors", program},
      {"awards", "late", "awards", [](I i) { return fmt::format(R"({{"year":{}}})", i.closed_year); }},
      {"award_ceremony", "late", "award_ceremony", [](I i) { return fmt::format(R"({{"year":{}}})", i.closed_year); }},
      {"draft_history", "late", "draft_history", [](I) { return std::string(R"({"programId":null})"); }},
      {"hometown_map", "late", "hometown_map", program},
      {"records_meta", "late", "records_meta", none},
      {"leaders career national", "late", "leaders",
       [](I) { return std::string(R"({"span":{"kind":"career"},"scope":{"kind":"national"}})"); }},
      {"leaders best seasons national", "late", "leaders",
       [](I) { return std::string(R"({"span":{"kind":"best_seasons"},"scope":{"kind":"national"}})"); }},
      {"leaderboard best seasons national PTS", "late", "leaderboard",
       [](I) { return std::string(R"({"span":{"kind":"best_seasons"},"scope":{"kind":"national"},"stat":"PTS"})"); }},
      {"leaderboard career national PTS", "late", "leaderboard",
       [](I) { return std::string(R"({"span":{"kind":"career"},"scope":{"kind":"national"},"stat":"PTS"})"); }},
      {"leaderboard last season national PTS", "late", "leaderboard",
       [](I i) {
         return fmt::format(R"({{"span":{{"kind":"season","year":{}}},"scope":{{"kind":"national"}},"stat":"PTS"}})",
                            i.closed_year);
       }},
      {"rushmore national", "late", "rushmore", [](I) { return std::string(R"({"scope":{"kind":"national"}})"); }},
      {"rushmore program", "late", "rushmore",
       [](I i) { return fmt::format(R"({{"scope":{{"kind":"program","id":{}}}}})", i.program); }},
      {"rushmore_candidates", "late", "rushmore_candidates", none},
      {"rushmore_carvings", "late", "rushmore_carvings",
       [](I i) { return fmt::format(R"({{"year":{}}})", i.closed_year); }},
      {"achievements", "late", "achievements", none},
      {"career_pennants", "late", "career_pennants", none},
      {"player_profile", "late", "player_profile", [](I i) { return fmt::format(R"({{"playerId":{}}})", i.player); }},
      {"player_history", "late", "player_history", [](I i) { return fmt::format(R"({{"playerId":{}}})", i.player); }},
      {"rivals", "late", "rivals", program},
      {"rivalry_series", "late", "rivalry_series",
       [](I i) { return fmt::format(R"({{"programId":{},"rivalId":{}}})", i.program, i.rival); }},
      {"recruits (recruiting week 2)", "recruiting", "recruits", none},
      {"recruit", "recruiting", "recruit", [](I i) { return fmt::format(R"({{"id":{}}})", i.recruit); }},
      {"class_rankings", "recruiting", "class_rankings", none},
      {"recruiting_state", "recruiting", "recruiting_state", none},
      {"recruiting_week_report", "recruiting", "recruiting_week_report", none},
      {"suggest_targets", "recruiting", "suggest_targets", none},
      {"game_day (live, late)", "live", "game_day", none},
      // the record book and the legends after thirty seasons
      {"records_meta (30 seasons)", "late30", "records_meta", none},
      {"leaders career national (30 seasons)", "late30", "leaders",
       [](I) { return std::string(R"({"span":{"kind":"career"},"scope":{"kind":"national"}})"); }},
      {"leaders best seasons national (30 seasons)", "late30", "leaders",
       [](I) { return std::string(R"({"span":{"kind":"best_seasons"},"scope":{"kind":"national"}})"); }},
      {"leaderboard best seasons national PTS (30 seasons)", "late30", "leaderboard",
       [](I) { return std::string(R"({"span":{"kind":"best_seasons"},"scope":{"kind":"national"},"stat":"PTS"})"); }},
      {"leaderboard career national PTS (30 seasons)", "late30", "leaderboard",
       [](I) { return std::string(R"({"span":{"kind":"career"},"scope":{"kind":"national"},"stat":"PTS"})"); }},
      {"rushmore national (30 seasons)", "late30", "rushmore",
       [](I) { return std::string(R"({"scope":{"kind":"national"}})"); }},
      {"rushmore program (30 seasons)", "late30", "rushmore",
       [](I i) { return fmt::format(R"({{"scope":{{"kind":"program","id":{}}}}})", i.program); }},
      {"rushmore_candidates (30 seasons)", "late30", "rushmore_candidates", none},
  };
}

// With QUILL_BENCH_ANSWERS set, each read's last answer goes to a file of that folder named
// after its row, so that two builds' answers can be compared byte for byte.
void keep_answer(const std::string& label, const Reply& r) {
  const char* dir = std::getenv("QUILL_BENCH_ANSWERS");
  if (!dir) return;
  std::string name;
  for (char ch : label) name += (std::isalnum(static_cast<unsigned char>(ch)) != 0) ? ch : '_';
  fs::create_directories(dir);
  std::ofstream(fs::path(dir) / (name + (r.ok ? ".json" : ".error")), std::ios::binary) << r.json;
}

// FNV-1a over every row of every table of the open save, in each table's own order, with the
// table's name and each value's type: two saves give the same digest only with the same rows.
std::string save_digest(AppContext& app) {
  std::lock_guard lock(app.session.mutex);
  quill::db::Connection& c = app.session.save->connection;
  std::uint64_t h = 1469598103934665603ull;
  const auto mix = [&h](std::string_view bytes) {
    for (const char ch : bytes) h = (h ^ static_cast<unsigned char>(ch)) * 1099511628211ull;
  };
  const auto more = [](quill::db::Statement& st) {
    const auto r = st.step();
    return r && *r;
  };
  std::vector<std::string> tables;
  if (auto st = c.prepare("SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name")) {
    while (more(*st)) tables.push_back(st->column_text(0));
  }
  for (const std::string& t : tables) {
    mix(t);
    auto st = c.prepare("SELECT * FROM \"" + t + "\"");  // names read from the schema itself
    if (!st) return "unreadable " + t;
    while (more(*st)) {
      for (int i = 0; i < st->column_count(); ++i) {
        mix(std::string(1, static_cast<char>('0' + st->column_type(i))));
        mix(st->column_text_view(i));
        mix(std::string_view("\x1f", 1));
      }
    }
  }
  return fmt::format("{:016x}\n", h);
}

// A read: the median and the longest of the first calls after a write, then the median of
// repeated calls.
void time_read(benchmark::State& state, const Read& read) {
  OldSave& save = old_save();
  Row row(read.label);
  for (auto _ : state) {
    if (!save.use(read.save)) return state.SkipWithError(save.error.c_str());
    if (std::string(read.save) == "recruiting" && save.ids.recruit == 0)
      save.ids.recruit = save.scalar("SELECT id FROM players WHERE status = 'recruit' ORDER BY id LIMIT 1");
    const std::string args = read.args(save.ids);
    std::vector<double> first, first_cpu, repeated;
    Reply r;
    for (int n = 0; n < kFirstCalls; ++n) {
      save.write_every_table();
      const double cpu0 = process_cpu_ms();
      const auto t0 = Clock::now();
      r = call(*save.app, read.command, args);
      first.push_back(ms_since(t0));
      first_cpu.push_back(process_cpu_ms() - cpu0);
      if (!r.ok) break;
    }
    if (r.ok) {
      for (int n = 0; n < kRepeatedCalls; ++n) {
        const auto t0 = Clock::now();
        r = call(*save.app, read.command, args);
        repeated.push_back(ms_since(t0));
      }
    }
    row.bytes = r.json.size();
    keep_answer(read.label, r);
    if (!r.ok) row.note = "refused: " + r.json.substr(0, 70);
    row.first_ms = median(first);
    row.first_max_ms = first.empty() ? -1 : *std::max_element(first.begin(), first.end());
    row.first_cpu_ms = median(first_cpu);
    row.repeat_ms = median(repeated);
    state.SetIterationTime((r.ok ? row.repeat_ms : row.first_ms) / 1000.0);
  }
  state.counters["first_ms"] = row.first_ms;
  state.counters["repeat_ms"] = row.repeat_ms;
  state.counters["answer_bytes"] = static_cast<double>(row.bytes);
  rows().push_back(row);
}

// The coached game's action late in the second half: the first call after opening the save and
// showing the game (Game Day reads `game_day` as it opens), then the calls that follow it, on a
// fresh copy of the live save each round.
void time_game_action(benchmark::State& state) {
  OldSave& save = old_save();
  Row row("game_action (late in a live game)", 10);
  for (auto _ : state) {
    std::vector<double> first, repeated;
    Reply r;
    for (int round = 0; round < 3; ++round) {
      if (!save.use("live", true)) return state.SkipWithError(save.error.c_str());
      if (!call(*save.app, "game_day").ok) return state.SkipWithError("game_day refused");
      for (int n = 0; n < 5; ++n) {
        const auto t0 = Clock::now();
        r = call(*save.app, "game_action", R"({"action":{"kind":"staff"}})");
        (n == 0 ? first : repeated).push_back(ms_since(t0));
        if (round == 0) keep_answer(fmt::format("game_action {}", n), r);
        if (!r.ok) break;
        row.bytes = r.json.size();
      }
      if (!r.ok) row.note = "stopped: " + r.json.substr(0, 70);
    }
    row.first_ms = median(first);
    row.first_max_ms = *std::max_element(first.begin(), first.end());
    row.repeat_ms = median(repeated);
    state.SetIterationTime(row.repeat_ms / 1000.0);
  }
  state.counters["first_ms"] = row.first_ms;
  state.counters["repeat_ms"] = row.repeat_ms;
  rows().push_back(row);
}

// The hub's reads after a day played, as the player meets them: on a fresh copy of the
// late-season save each read is made once (so that what it keeps is kept), then a day is
// played, and each read's first call after it is timed; three rounds.
void time_after_day(benchmark::State& state) {
  OldSave& save = old_save();
  using I = const Ids&;
  const std::vector<Read> after = {
      {"home_week", "late", "home_week", program},
      {"team_ranks", "late", "team_ranks", program},
      {"league_team_stats", "late", "league_team_stats", [](I) { return std::string(R"({"season":null})"); }},
      {"standings", "late", "standings", none},
      {"standings_odds", "late", "standings_odds", none},
      {"leaders best seasons national", "late", "leaders",
       [](I) { return std::string(R"({"span":{"kind":"best_seasons"},"scope":{"kind":"national"}})"); }},
      {"rushmore national", "late", "rushmore", [](I) { return std::string(R"({"scope":{"kind":"national"}})"); }},
  };
  std::vector<std::vector<double>> first(after.size());
  std::vector<std::size_t> bytes(after.size(), 0);
  for (auto _ : state) {
    for (int round = 0; round < 3; ++round) {
      if (!save.use("late", true)) return state.SkipWithError(save.error.c_str());
      for (const Read& read : after) (void)call(*save.app, read.command, read.args(save.ids));
      if (const Reply day = call(*save.app, "sim", R"({"scope":"day"})"); !day.ok)
        return state.SkipWithError(day.json.c_str());
      for (std::size_t i = 0; i < after.size(); ++i) {
        const auto t0 = Clock::now();
        const Reply r = call(*save.app, after[i].command, after[i].args(save.ids));
        first[i].push_back(ms_since(t0));
        if (!r.ok) return state.SkipWithError(r.json.c_str());
        bytes[i] = r.json.size();
      }
    }
    state.SetIterationTime(median(first.front()) / 1000.0);
  }
  for (std::size_t i = 0; i < after.size(); ++i) {
    Row row(fmt::format("{} (after a day played)", after[i].label));
    row.first_ms = median(first[i]);
    row.first_max_ms = *std::max_element(first[i].begin(), first[i].end());
    row.bytes = bytes[i];
    rows().push_back(row);
  }
}

// The eleventh regular season, `sim` "phase" from its first day, on a fresh copy each round.
void time_regular_season(benchmark::State& state) {
  OldSave& save = old_save();
  Row row("sim phase (11th regular season)", 500);
  for (auto _ : state) {
    std::vector<double> runs;
    for (int round = 0; round < 3; ++round) {
      if (!save.use("regular", true)) return state.SkipWithError(save.error.c_str());
      const auto t0 = Clock::now();
      const Reply r = call(*save.app, "sim", R"({"scope":"phase"})");
      runs.push_back(ms_since(t0));
      if (round == 0) keep_answer("sim phase", r);
      if (round == 0 && std::getenv("QUILL_BENCH_ANSWERS")) keep_answer("sim phase save", Reply{true, save_digest(*save.app)});
      if (!r.ok) return state.SkipWithError(r.json.c_str());
      row.bytes = r.json.size();
    }
    row.first_ms = median(runs);
    row.first_max_ms = *std::max_element(runs.begin(), runs.end());
    row.note = fmt::format("fastest {:.0f} ms", *std::min_element(runs.begin(), runs.end()));
    state.SetIterationTime(row.first_ms / 1000.0);
  }
  state.counters["median_ms"] = row.first_ms;
  rows().push_back(row);
}

std::string ms(double v) { return v < 0 ? "-" : fmt::format("{:.1f}", v); }

void print_table() {
  const OldSave& save = old_save();
  fmt::print("\nScreen reads on {} ({}), {} closed seasons and the next one late in its regular season\n",
             save.cache.string(), save.played ? fmt::format("played now in {:.0f} s", save.build_s) : "reused",
             kSeasons);
  fmt::print("first call: after a write, median of {} (longest); first cpu: the first calls' median processor\n"
             "time over all threads; repeated: median of {}; times in ms\n\n",
             kFirstCalls, kRepeatedCalls);
  fmt::print("| {:<50} | {:>16} | {:>9} | {:>8} | {:>10} | {:>6} | {} |\n", "command", "first call", "first cpu",
             "repeated", "answer", "goal", "met");
  fmt::print("|{:-<52}|{:->18}|{:->11}|{:->10}|{:->12}|{:->8}|------|\n", "", "", "", "", "", "");
  for (const Row& r : rows()) {
    const double worst = std::max(r.first_max_ms, r.repeat_ms);
    const std::string met = r.first_ms < 0 ? "" : worst < r.goal_ms ? "yes" : "no";
    fmt::print("| {:<50} | {:>16} | {:>9} | {:>8} | {:>10} | {:>6} | {:<4} |{}\n", r.label,
               fmt::format("{} ({})", ms(r.first_ms), ms(r.first_max_ms)), ms(r.first_cpu_ms), ms(r.repeat_ms),
               r.bytes >= 10000 ? fmt::format("{:.1f} kB", static_cast<double>(r.bytes) / 1000.0)
                                : fmt::format("{} B", r.bytes),
               fmt::format("< {:.0f}", r.goal_ms), met, r.note.empty() ? "" : " " + r.note);
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  static const std::vector<Read> all = reads();
  for (const Read& read : all) {
    benchmark::RegisterBenchmark(read.label, [&read](benchmark::State& s) { time_read(s, read); })
        ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
  }
  benchmark::RegisterBenchmark("after a day played", time_after_day)
      ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("game_action late", time_game_action)
      ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("sim regular season", time_regular_season)
      ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();
  if (!rows().empty()) print_table();
  benchmark::Shutdown();
  return 0;
}
