#include "app/universes/universe_commands.hpp"

#include <filesystem>

#include "app/universes/entry.hpp"
#include "app/universes/folder_delete.hpp"
#include "app/universes/folder_read.hpp"
#include "app/universes/import_files.hpp"
#include "app/universes/library_list.hpp"
#include "app/universes/library_paths.hpp"
#include "app/universes/library_write.hpp"
#include "app/universes/sample_league.hpp"
#include "engine/shipped_universes.hpp"
#include "engine/universe_json.hpp"

namespace quill::app {
namespace fs = std::filesystem;
namespace {

CommandResult entry_answer(Result<UniverseEntry, AppError> e) {
  if (!e) return unexpected(Rejection(e.error()));
  return Json{universe_entry_json(*e)};
}

bool is_real_folder(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(fs::symlink_status(p, ec)) && !ec;
}

}  // namespace

ArgResult<Universe> parse_universe_arg(const Args& args) {
  return take_record_arg<Universe>(args, "universe", read_universe);
}

CommandResult cmd_list_universes(Session&, const Args&) {
  auto library = universes_dir();
  if (!library) return unexpected(library.error());
  auto entries = list_library(*library);
  if (!entries) return unexpected(entries.error());
  return Json{universe_entries_json(*entries)};
}

CommandResult cmd_universe_detail(Session&, const Args& args) {
  auto id = take_string_arg(args, "id");
  if (!id) return unexpected(id.error());
  auto library = universes_dir();
  if (!library) return unexpected(library.error());
  if (const ShippedUniverse* shipped = find_shipped_universe(*id)) return Json{universe_json(load_universe(*shipped))};
  auto folder = universe_folder(*library, *id);
  if (!folder) return unexpected(folder.error());
  auto u = read_universe_folder(*folder);
  if (!u) return unexpected(AppError::message(u.error()));
  return Json{universe_json(*u)};
}

CommandResult cmd_show_universe_files(Session&, const Args& args) {
  auto id = take_string_arg(args, "id");
  if (!id) return unexpected(id.error());
  auto library = universes_dir();
  if (!library) return unexpected(library.error());
  std::error_code ec;
  fs::create_directories(*library, ec);
  if (ec) return unexpected(AppError::file(ec));
  fs::path target = *library;
  if (!is_builtin_id(*id)) {
    auto folder = universe_folder(*library, *id);
    if (!folder) return unexpected(folder.error());
    if (!is_real_folder(*folder)) return unexpected(AppError::refusal(kNotInLibrary));
    target = *folder;
  }
  if (!args.shell.open_path) return unexpected(AppError::file("no program is available to open folders"));
  if (auto failed = args.shell.open_path(target)) return unexpected(AppError::file(*failed));
  return json_null();
}

CommandResult cmd_delete_universe(Session&, const Args& args) {
  auto id = take_string_arg(args, "id");
  if (!id) return unexpected(id.error());
  auto library = universes_dir();
  if (!library) return unexpected(library.error());
  if (auto removed = delete_universe_folder(*library, *id); !removed) return unexpected(removed.error());
  return json_null();
}

CommandResult cmd_add_sample_universe(Session&, const Args&) {
  auto library = universes_dir();
  if (!library) return unexpected(library.error());
  return entry_answer(add_sample_to_library(*library));
}

CommandResult cmd_save_universe(Session&, const Args& args) {
  auto u = parse_universe_arg(args);
  if (!u) return unexpected(u.error());
  auto library = universes_dir();
  if (!library) return unexpected(library.error());
  return entry_answer(write_universe_folder(*library, *u));
}

CommandResult cmd_import_universe(Session&, const Args& args) {
  auto name = take_string_arg(args, "name");
  if (!name) return unexpected(name.error());
  auto files = take_record_arg<std::vector<ImportFile>>(args, "files", read_import_files);
  if (!files) return unexpected(files.error());
  auto library = universes_dir();
  if (!library) return unexpected(library.error());
  auto u = universe_from_import(*name, *files);
  if (!u) return unexpected(Rejection(u.error()));
  return entry_answer(write_universe_folder(*library, *u));
}

}  // namespace quill::app
