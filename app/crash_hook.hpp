#pragma once
// The crash hook: a "panic" here is an exception escaping a command body or a fatal signal.
// Each becomes a crash report of kind "Panic" with the thread, the place and a backtrace;
// nothing of it goes to app.log.
#include <optional>
#include <span>
#include <source_location>
#include <string>
#include <string_view>

namespace quill::app {

// Installed by the set-up hook once the data folder is recorded: from then on log_panic
// writes reports, and fatal signals write one before the handler that was in force runs.
void install_crash_hook();
bool crash_hook_installed();
// Puts back the signal handlers that were in force and stops writing reports.
void uninstall_crash_hook_for_tests();

// The hook's work for one panic, on the thread that panicked: writes the report (a failure
// to write it is ignored), then does what the previous hook did (a line on standard error).
// Does nothing before install_crash_hook.
// `frames` is the stack where the panic was raised, when it is known; otherwise the backtrace
// is taken here.
void log_panic(std::string_view message, std::optional<std::source_location> where,
               std::span<void* const> frames = {});

// "Thread: {thread}\nAt: {location}\n\n{backtrace}".
std::string panic_detail(std::string_view thread, std::string_view location, std::string_view backtrace);
// "file:line" of a source location; "unknown" without one.
std::string location_text(std::optional<std::source_location> where);

// The name crash reports give the current thread: the name given here, else "main" on the
// process's first thread and "unnamed" on any other.
void set_thread_name(std::string_view name);
std::string current_thread_name();

// The current thread's call stack, one frame a line.
std::string capture_backtrace();
// The text of an already captured stack.
std::string render_backtrace(std::span<void* const> frames);

}  // namespace quill::app
