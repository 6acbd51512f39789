/*
 * Answers the menu's commands without using the session. Whatever touches the desktop goes through
 * the callbacks in args.shell, which may be unset.
 */
#include "app/application/app_commands.hpp"

#include <filesystem>

#include "app/args.hpp"
#include "app/data_folder.hpp"
#include "app/version.hpp"

namespace quill::app {

CommandResult cmd_app_info(Session&, const Args&) {
  json::Writer w;
  w.begin_object();
  w.member("version", kAppVersion);
  w.member("steam", false);
  w.end_object();
  return json_from(w);
}

CommandResult cmd_open_folder(Session&, const Args& args) {
  QUILL_TRY(const std::string kind, take_string_arg(args, "kind"));
  QUILL_TRY(const std::filesystem::path folder, resolve_data_folder());
  std::filesystem::path target;
  if (kind == "logs") {
    target = folder / "logs";
  } else if (kind == "saves") {
    target = folder / "saves";
  } else {
    return unexpected(AppError::refusal("no such folder"));
  }
  std::error_code ec;
  // Creates the folder first, so one not made yet can still be opened; an existing folder is no
  // error.
  std::filesystem::create_directories(target, ec);
  if (ec) return unexpected(AppError::file(ec));
  if (!args.shell.open_path) return unexpected(AppError::file("no program is available to open folders"));
  if (auto err = args.shell.open_path(target)) return unexpected(AppError::file(*err));
  return json_null();
}

CommandResult cmd_quit_app(Session&, const Args& args) {
  // Without a callback nothing is asked to exit, yet the command still succeeds.
  if (args.shell.request_exit) args.shell.request_exit();
  return json_null();
}

}  // namespace quill::app
