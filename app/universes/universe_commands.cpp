/*
 * Answers the universe commands by turning call arguments into typed records, handing the work to
 * the library helpers, and wrapping the outcome as JSON. The readers run first, so a command body
 * sees only arguments that parsed. Saving, importing and adding the sample all end in one library
 * entry, while showing and deleting answer null. Nothing is cached here: the library folder in the
 * call is the state the commands share.
 */
#include "app/universes/universe_commands.hpp"

#include <filesystem>

#include "app/library_paths.hpp"
#include "app/universes/entry.hpp"
#include "app/universes/folder_delete.hpp"
#include "app/universes/folder_read.hpp"
#include "app/universes/import_files.hpp"
#include "app/universes/library_list.hpp"
#include "app/universes/library_write.hpp"
#include "app/universes/sample_league.hpp"
#include "engine/universe/shipped_universes.hpp"
#include "engine/universe/universe_json.hpp"

namespace quill::app {
namespace fs = std::filesystem;
namespace {

// An error passes through unchanged; only a successful entry is turned into JSON.
Result<Json, AppError> entry_answer(Result<UniverseEntry, AppError> e) {
  QUILL_TRY(const UniverseEntry entry, std::move(e));
  return Json{universe_entry_json(entry)};
}

// The status is taken without following links, so a symbolic link to a folder is refused, as is a
// missing path.
bool is_real_folder(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(fs::symlink_status(p, ec)) && !ec;
}

}  // namespace

ArgResult<Universe> parse_universe_arg(const Args& args) {
  return take_record_arg<Universe>(args, "universe", read_universe);
}

ArgResult<UniverseIdArgs> UniverseIdArgs::read(const Args& a) {
  return read_args<UniverseIdArgs>(a, arg("id", &UniverseIdArgs::id));
}

ArgResult<UniverseArgs> UniverseArgs::read(const Args& a) {
  QUILL_TRY(auto u, parse_universe_arg(a));
  return UniverseArgs{std::move(u)};
}

ArgResult<ImportUniverseArgs> ImportUniverseArgs::read(const Args& a) {
  QUILL_TRY(auto name, take_string_arg(a, "name"));
  QUILL_TRY(auto files, take_record_arg<std::vector<ImportFile>>(a, "files", read_import_files));
  return ImportUniverseArgs{std::move(name), std::move(files)};
}

Result<Json, AppError> list_universes(const LibraryCall& call, const NoArgs&) {
  QUILL_TRY(const auto entries, list_library(call.folder));
  return Json{universe_entries_json(entries)};
}

Result<Json, AppError> universe_detail(const LibraryCall& call, const UniverseIdArgs& args) {
  // Shipped ids are tried first, so they are answered without touching the library folder.
  if (const ShippedUniverse* shipped = find_shipped_universe(args.id)) return Json{universe_json(load_universe(*shipped))};
  QUILL_TRY(const fs::path folder, universe_folder(call.folder, args.id));
  auto u = read_universe_folder(folder);
  if (!u) return unexpected(AppError::message(u.error()));
  return Json{universe_json(*u)};
}

Result<Json, AppError> show_universe_files(const LibraryCall& call, const UniverseIdArgs& args) {
  std::error_code ec;
  // Made before anything is opened, so a library never written to can still be shown; an existing
  // folder is no error.
  fs::create_directories(call.folder, ec);
  if (ec) return unexpected(AppError::file(ec));
  fs::path target = call.folder;
  // A built-in id has no folder of its own looked up here, so the library folder itself is opened.
  if (!is_builtin_id(args.id)) {
    QUILL_TRY(const fs::path folder, universe_folder(call.folder, args.id));
    if (!is_real_folder(folder)) return unexpected(AppError::refusal(kNotInLibrary));
    target = folder;
  }
  // The opener may be unset, so it is tested before the call; a value returned from it means
  // failure.
  if (!call.shell.open_path) return unexpected(AppError::file("no program is available to open folders"));
  if (auto failed = call.shell.open_path(target)) return unexpected(AppError::file(*failed));
  return json_null();
}

Result<Json, AppError> delete_universe(const LibraryCall& call, const UniverseIdArgs& args) {
  QUILL_TRY(delete_universe_folder(call.folder, args.id));
  return json_null();
}

Result<Json, AppError> add_sample_universe(const LibraryCall& call, const NoArgs&) {
  return entry_answer(add_sample_to_library(call.folder));
}

Result<Json, AppError> save_universe(const LibraryCall& call, const UniverseArgs& args) {
  return entry_answer(write_universe_folder(call.folder, args.universe));
}

Result<Json, AppError> import_universe(const LibraryCall& call, const ImportUniverseArgs& args) {
  // The universe is built completely before the write, so files that fail to convert leave the
  // library untouched.
  QUILL_TRY(const Universe u, universe_from_import(args.name, args.files));
  return entry_answer(write_universe_folder(call.folder, u));
}

}  // namespace quill::app
