#include "app/save/save_commands.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include <fmt/core.h>

#include "app/app_log.hpp"
#include "app/clock.hpp"
#include "app/data_folder.hpp"
#include "app/db/kept_reads.hpp"
#include "app/db/migrations.hpp"
#include "app/db/open.hpp"
#include "app/heap.hpp"
#include "app/save_files.hpp"
#include "app/save_hold.hpp"
#include "app/season/first_season.hpp"
#include "app/tables/programs.hpp"
#include "app/tables/save_rows.hpp"
#include "app/unlocks/check_unlocks.hpp"
#include "app/world/build_world.hpp"
#include "app/world/finish_world.hpp"
#include "common/json/out.hpp"
#include "engine/league/promotion.hpp"
#include "engine/rng.hpp"
#include "engine/text.hpp"
#include "engine/universe/shipped_universes.hpp"
#include "engine/universe/universe_json.hpp"

namespace quill::app {
namespace fs = std::filesystem;
namespace {

constexpr std::int32_t kFirstYear = 2027;
constexpr std::string_view kReservedName = "that name is reserved by the system; choose another";
constexpr std::string_view kCloseBeforeDeleting = "close this save before deleting it";
constexpr std::string_view kNotASaveId = "that isn't a save id";
// An empty file, or a save whose game row is gone: nothing to open, but a name to free.
constexpr std::string_view kHoldsNoGame = "it holds no game";

struct CreateSaveArgs {
  std::string name;
  std::optional<Universe> universe;
  std::optional<Rules> rules;
  static ArgResult<CreateSaveArgs> read(const Args& a) {
    QUILL_TRY(std::string name, take_string_arg(a, "name"));
    QUILL_TRY(std::optional<Universe> universe, take_opt_record_arg<Universe>(a, "universe", read_universe));
    QUILL_TRY(std::optional<Rules> rules, take_opt_record_arg<Rules>(a, "rules", read_rules));
    return CreateSaveArgs{std::move(name), std::move(universe), std::move(rules)};
  }
};

struct SaveIdArgs {
  std::string id;
  static ArgResult<SaveIdArgs> read(const Args& a) { return read_args<SaveIdArgs>(a, arg("id", &SaveIdArgs::id)); }
};

fs::path save_path(const fs::path& saves, std::string_view id) { return saves / (std::string(id) + ".sqlite"); }

// Something is at the path when its metadata can be read, a dangling link included.
bool something_at(const fs::path& p) {
  std::error_code ec;
  return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

// The whole file under its own name at once, never over another: of two builds of one id that
// met here, the second finds the first's save.
Result<void, AppError> move_into_place(const fs::path& from, const fs::path& to, std::string_view trimmed_name) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0) {
    const int err = errno;
    if (err == EEXIST) return unexpected(AppError::save_exists(std::string(trimmed_name)));
    if (err != EINVAL && err != ENOSYS) return unexpected(AppError::file_errno(err));
    // A file system without the exclusive rename: a hard link refuses an existing name as well.
    if (::link(from.c_str(), to.c_str()) != 0) {
      const int e = errno;
      if (e == EEXIST) return unexpected(AppError::save_exists(std::string(trimmed_name)));
      return unexpected(AppError::file_errno(e));
    }
    ::unlink(from.c_str());
  }
  // The new name survives a power cut once the folder is on the disk.
  const int dir = ::open(to.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    (void)::fsync(dir);
    ::close(dir);
  }
  return {};
}

// The new save built whole in its unfinished file: the schema, the game row, the rules, the
// world and its first season; then written back into the one file, with no journal beside it,
// so that it can move.
Result<void, AppError> build_unfinished(const fs::path& unfinished, const std::string& name, const Universe& universe,
                                        const Rules& rules);

// Steps 10 to 13 of a new save: the game row, the rules and the world.
Result<void, AppError> write_new_save(db::Connection& c, const std::string& name, const Universe& universe,
                                      const Rules& rules) {
  const std::uint64_t seed = draw_save_seed();
  if (auto r = insert_new_game_row(c, name, seed, kFirstYear, Phase::Preseason); !r) return r;
  if (auto r = store_rules(c, rules); !r) return r;
  if (rules.promotion == 0) return build_world(c, seed, kFirstYear, universe);
  const Universe tiered = build_tiered_universe(universe);
  if (auto r = build_world(c, seed, kFirstYear, tiered); !r) return r;
  return set_conference_tiers(c, tiered.conferences);
}

Result<void, AppError> build_unfinished(const fs::path& unfinished, const std::string& name, const Universe& universe,
                                        const Rules& rules) {
  QUILL_TRY(db::Connection c, db::open_save_db(unfinished));
  if (auto r = write_new_save(c, name, universe, rules); !r) return r;
  if (auto r = finish_world(c); !r) return r;
  if (auto r = prepare_current_season(c); !r) return r;
  // Only a file whose journal is folded in may move: a journal left beside it would be lost.
  QUILL_TRY(const std::string mode, end_write_ahead_journal(c));
  if (mode != "delete") return unexpected(AppError::database(fmt::format("journal stays in {} mode", mode)));
  return {};
}

void swap_in(Session& session, std::string save_id, SaveHold hold, db::Connection connection, db::ReadAhead ahead) {
  std::lock_guard lock(session.mutex);
  session.save.reset();  // the previous save's connection closes before the new one moves in
  db::let_go_of_every_kept_read();  // and the results kept of its reads with it
  session.save.emplace(
      OpenSave{std::move(save_id), {}, std::nullopt, std::move(hold), std::move(connection), std::move(ahead)});
}

struct SaveSummary {
  std::string id;
  std::optional<std::string> damaged;  // why the file cannot be read as a save
  std::string name;
  std::int64_t year = 0;
  Phase phase = Phase::Preseason;
  std::optional<std::string> school, nickname, conference, universe;
  std::uint64_t last_played = 0;
};

constexpr json::Outs kSaveSummaryOut{
    json::out("id", &SaveSummary::id),
    json::out("name", &SaveSummary::name),
    json::out("year", &SaveSummary::year),
    json::out("phase", &SaveSummary::phase),
    json::out("school", &SaveSummary::school),
    json::out("nickname", &SaveSummary::nickname),
    json::out("conference", &SaveSummary::conference),
    json::out("universe", &SaveSummary::universe),
    json::out("last_played", &SaveSummary::last_played)};

// A file that cannot be read as a save is listed by what is known of it, so that its name can
// be freed.
constexpr json::Outs kDamagedSaveOut{json::out("id", &SaveSummary::id), json::out("damaged", &SaveSummary::damaged),
                                     json::out("last_played", &SaveSummary::last_played)};

// The summary row; a file that holds no game is damaged.
Result<SaveSummaryRow, AppError> read_summary_row(const fs::path& path) {
  QUILL_TRY(db::Connection c, open_save_read_only(path));
  auto row = load_save_summary_row(c);
  if (row) return row;
  if (auto game = holds_a_game(c); game && !*game) return unexpected(AppError::damaged(std::string(kHoldsNoGame)));
  return unexpected(std::move(row).error());
}

// Refuses a file that holds no game before anything is written into it: migrating it would
// only end in a failed open. A file that cannot be looked into goes on to the open, which says
// why.
Result<void, AppError> check_holds_a_game(const fs::path& path) {
  auto c = open_save_read_only(path);
  if (!c) return {};
  if (auto game = holds_a_game(*c); game && !*game) return unexpected(AppError::damaged(std::string(kHoldsNoGame)));
  return {};
}

// The file's last change in Unix seconds (0 before 1970).
Result<std::uint64_t, AppError> last_played(const fs::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return unexpected(AppError::file_errno(errno));
  return st.st_mtim.tv_sec > 0 ? static_cast<std::uint64_t>(st.st_mtim.tv_sec) : 0;
}

Result<SaveSummary, AppError> read_summary(const SaveFile& file) {
  SaveSummary s;
  s.id = file.id;
  QUILL_TRY(s.last_played, last_played(file.path));
  // a rollback journal beside the save was left by a process that died writing: rolled back
  // first, so that the save stays in the list (a failure shows in the read that follows)
  if (something_at(fs::path(file.path.string() + "-journal"))) (void)roll_back_hot_journal(file.path);
  QUILL_TRY(SaveSummaryRow raw, read_summary_row(file.path));
  auto phase = parse_phase(raw.phase);
  if (!phase) return unexpected(AppError::damaged(std::move(phase).error()));
  s.name = std::move(raw.name);
  s.year = raw.year;
  s.phase = *phase;
  s.school = std::move(raw.school);
  s.nickname = std::move(raw.nickname);
  s.conference = std::move(raw.conference);
  s.universe = std::move(raw.universe);
  return s;
}

}  // namespace

std::uint64_t seed_from_clock_nanos(std::uint64_t low, std::uint64_t high) { return mix_key({low, high}); }

// A held clock (tests) gives every save made meanwhile the same seed, so a league can be
// played again exactly.
std::uint64_t draw_save_seed() {
  const UnixNanos nanos = now_unix_nanos();
  return seed_from_clock_nanos(static_cast<std::uint64_t>(nanos), static_cast<std::uint64_t>(nanos >> 64));
}

bool is_safe_save_id(std::string_view id) {
  if (id.empty() || id == "." || id == "..") return false;
  if (id.find_first_of(std::string_view("/\\:\0", 4)) != std::string_view::npos) return false;
  if (id.back() == '.' || id.back() == ' ') return false;
  // Names the other desktop systems reserve for devices, with or without an extension.
  std::string stem(id.substr(0, id.find('.')));
  std::transform(stem.begin(), stem.end(), stem.begin(), [](unsigned char ch) { return std::toupper(ch); });
  static constexpr std::array<std::string_view, 4> kDevices = {"CON", "PRN", "AUX", "NUL"};
  if (std::find(kDevices.begin(), kDevices.end(), stem) != kDevices.end()) return false;
  if (stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) && stem[3] >= '1' && stem[3] <= '9')
    return false;
  return true;
}

Result<GameState, AppError> finish_opening(Session& session, std::string save_id, SaveHold hold,
                                           db::Connection connection) {
  QUILL_TRY(const std::int64_t version, db::read_user_version(connection));
  // A file of a newer program is shown as it is: nothing of ours is written into it.
  const bool newer = db::is_newer_schema(version);
  if (!newer) {
    QUILL_TRY(finish_world(connection));
    QUILL_TRY(prepare_current_season(connection));
  }
  QUILL_TRY(GameState state, build_game_state(connection, save_id));
  db::ReadAhead ahead;
  if (!newer) {
    // The season's commits would otherwise wait on copying their log into the file.
    (void)connection.checkpoint_in_background();
    // Read over the whole history, so beside the open rather than inside it.
    ahead = read_unlock_check_ahead(connection);
  }
  swap_in(session, std::move(save_id), std::move(hold), std::move(connection), std::move(ahead));
  return state;
}

CommandResult cmd_create_save(Session& session, const Args& args) {
  // 1-2. the arguments; no universe is the first shipped one
  QUILL_TRY(CreateSaveArgs a, CreateSaveArgs::read(args));
  const Universe universe = a.universe ? std::move(*a.universe) : load_universe(shipped_universes().front());
  const Rules rules = a.rules.value_or(Rules{});
  // 3-5. the saves folder, the universe, the rules
  QUILL_TRY(const fs::path saves, saves_dir());
  if (auto problem = validate_universe(universe); !problem) {
    return unexpected(Rejection(AppError::message(format_problem(problem.error()))));
  }
  if (auto r = check_rules(rules, universe.programs.size()); !r) return unexpected(Rejection(r.error()));
  // 6-7. the name, its id (one the saves folder can always open again), and no file of that id
  const std::string name(trim_white_space(a.name));
  const auto id = slug_from_name(name);
  if (!id) return unexpected(Rejection(AppError::bad_save_name()));
  if (!is_safe_save_id(*id)) return unexpected(Rejection(AppError::refusal(kReservedName)));
  const fs::path path = save_path(saves, *id);
  if (something_at(path)) return unexpected(Rejection(AppError::save_exists(name)));
  // 8-9. the folder and the new save's unfinished file, claimed before anything is written into
  // it; the save gets its own name only once whole, so a crash never leaves a half-made save
  std::error_code ec;
  fs::create_directories(saves, ec);
  if (ec) return unexpected(Rejection(AppError::file(ec)));
  const fs::path unfinished = unfinished_save_path(path);
  QUILL_TRY(SaveHold hold, claim_unfinished(unfinished, name));

  // From here a failure takes the partly written file with it, so the name can be used again.
  bool moved = false;
  auto state = [&]() -> Result<GameState, AppError> {
    QUILL_TRY(build_unfinished(unfinished, name, universe, rules));
    QUILL_TRY(move_into_place(unfinished, path, name));
    moved = true;
    QUILL_TRY(db::Connection c, db::open_save_db(path));
    return finish_opening(session, *id, std::move(hold), std::move(c));
  }();
  if (!state) {
    remove_save_files(moved ? path : unfinished);
    return unexpected(Rejection(state.error()));
  }
  return Json{game_state_json(std::move(state).value())};
}

CommandResult cmd_open_save(Session& session, const Args& args) {
  QUILL_TRY(const SaveIdArgs a, SaveIdArgs::read(args));
  QUILL_TRY(const fs::path saves, saves_dir());
  if (!is_safe_save_id(a.id)) return unexpected(Rejection(AppError::refusal(kNotASaveId)));
  const fs::path path = save_path(saves, a.id);
  // The save's own file, never a link's target, held from other processes while open.
  QUILL_TRY(SaveHold hold, hold_save(path));
  if (auto game = check_holds_a_game(path); !game) return unexpected(Rejection(game.error()));
  QUILL_TRY(db::Connection c, db::open_save_db(path));
  QUILL_TRY(GameState state, finish_opening(session, a.id, std::move(hold), std::move(c)));
  return Json{game_state_json(std::move(state))};
}

CommandResult cmd_close_save(Session& session, const Args&) {
  {
    std::lock_guard lock(session.mutex);
    session.save.reset();
    // The results kept of its reads go with it, rather than when each keeper next keeps one.
    db::let_go_of_every_kept_read();
  }
  // And the memory they and the save's reads held goes back to the system: the room the heaps
  // keep for the next read serves an open save only.
  give_back_freed_heap();
  return json_null();
}

CommandResult cmd_delete_save(Session& session, const Args& args) {
  QUILL_TRY(const SaveIdArgs a, SaveIdArgs::read(args));
  {
    std::lock_guard lock(session.mutex);
    if (session.save && session.save->save_id == a.id) {
      return unexpected(Rejection(AppError::message(std::string(kCloseBeforeDeleting))));
    }
  }
  QUILL_TRY(const fs::path saves, saves_dir());
  if (slug_from_name(a.id) != a.id) return unexpected(Rejection(AppError::bad_save_name()));
  const fs::path path = save_path(saves, a.id);
  std::error_code ec;
  // A save another process has open stays: it is held for as long as the removal takes, so
  // that no process opens it meanwhile. A link or other stray entry is removed as itself.
  SaveHold hold;
  if (fs::symlink_status(path, ec).type() == fs::file_type::regular) {
    auto held = hold_save(path, Sharing::None);
    if (!held && held.error().kind == AppError::Kind::Refusal) return unexpected(Rejection(held.error()));
    if (held) hold = std::move(held).value();
  }
  if (!fs::remove(path, ec)) {
    return unexpected(Rejection(AppError::file(ec ? ec : std::make_error_code(std::errc::no_such_file_or_directory))));
  }
  for (const char* companion : {"-wal", "-shm", "-journal"}) {
    fs::remove(fs::path(path.string() + companion), ec);
    if (ec) return unexpected(Rejection(AppError::file(ec)));
  }
  return json_null();
}

CommandResult cmd_list_saves(Session&, const Args&) {
  QUILL_TRY(const fs::path saves, saves_dir());
  QUILL_TRY(const std::vector<SaveFile> files, list_save_files(saves));
  std::vector<SaveSummary> summaries;
  for (const SaveFile& f : files) {
    auto s = read_summary(f);
    if (s) {
      summaries.push_back(std::move(s).value());
      continue;
    }
    // One unreadable file must not hide every other save, nor stay out of sight holding its
    // name: it is listed as damaged, so that it can be deleted, and logged. A file gone
    // meanwhile holds no name.
    if (!something_at(f.path)) continue;
    const AppError& e = s.error();
    append_app_log(fmt::format("save {} listed as damaged: {}", f.id, format_app_error(e)));
    SaveSummary& d = summaries.emplace_back();
    d.id = f.id;
    d.damaged = e.kind == AppError::Kind::Damaged ? e.detail : format_app_error(e);
    if (const auto when = last_played(f.path)) d.last_played = *when;
  }
  std::stable_sort(summaries.begin(), summaries.end(),
                   [](const SaveSummary& a, const SaveSummary& b) { return a.last_played > b.last_played; });
  json::Writer w;
  w.begin_array();
  for (const SaveSummary& s : summaries) {
    if (s.damaged) {
      kDamagedSaveOut.write(w, s);
    } else {
      kSaveSummaryOut.write(w, s);
    }
  }
  w.end_array();
  return json_from(w);
}

}  // namespace quill::app
