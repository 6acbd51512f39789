#pragma once
// The seam between the command layer and the shell it runs in (the window or the loopback
// server, and the command-line client). The shell owns the window, the page and the invoke
// key; the command layer owns the data folder, the session, the router and the worker pool.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace quill::app {

// What the command layer asks of its shell. Any hook may be left empty: an empty
// `set_fullscreen` means there is no window labelled "main" (nothing happens), an empty
// `open_path` means no system handler exists, an empty `request_exit` makes quit_app a no-op.
struct ShellHooks {
  std::function<void()> request_exit;
  // Sets the fullscreen state of the window "main"; gives the shell's error text on failure.
  std::function<std::optional<std::string>(bool on)> set_fullscreen;
  // Opens a folder with the system's default handler; gives an error text on failure.
  std::function<std::optional<std::string>(const std::filesystem::path& folder)> open_path;
};

// One answer to one call: the command's JSON result, or (ok = false) the error text written as
// a JSON string.
struct Reply {
  bool ok = false;
  std::string json;
};

struct AppContext;  // the session, the router's worker pool and the data folder record

std::shared_ptr<AppContext> create_app(ShellHooks hooks);

// The set-up hook: resolves the data folder, moves a legacy folder over, installs the crash
// hook, writes the log lines and applies the stored fullscreen setting. Always succeeds.
void setup_app(AppContext& app);

// The router. Gives false when `name` is not one of the commands: the caller then answers
// "Command {name} not found" itself. Otherwise `reply` is called exactly once, from a worker
// thread (or before this returns, for the one command that runs inline). `args_json` is the
// call's argument object as JSON text.
bool dispatch_command(AppContext& app, std::string_view name, std::string args_json,
                      std::function<void(Reply)> reply);

// The text a shell answers for a name that is not a command.
std::string command_not_found_text(std::string_view name);

// Waits for running command tasks and stops the pool.
void shutdown_app(AppContext& app);

}  // namespace quill::app
