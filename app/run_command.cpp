/*
 * Takes one command call from its argument text to a Reply. A missing handler or bad arguments end
 * the call before anything runs, and an error returned by the handler becomes a plain refusal. An
 * exception is logged first, then may trigger a rollback, and is answered last. Error texts go out
 * as quoted JSON strings, a success as the handler's own text.
 */
#include "app/run_command.hpp"

#include <array>
#include <span>

#include <exception>

#include <fmt/core.h>

#include "app/crash_hook.hpp"
#include "common/panic.hpp"

namespace quill::app {
namespace {

Reply reject(std::string_view text) {
  Reply r;
  r.ok = false;
  json::append_quoted(r.json, text);
  return r;
}

bool blank(std::string_view text) {
  return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

Result<json::Value, std::string> parse_arguments(std::string_view name, std::string_view text) {
  // Blank text counts as no arguments: "" and " \n" both give an empty object, while "[]" parses
  // but is refused below.
  if (blank(text)) return json::Value(json::Object{});
  auto v = json::parse(text);
  if (!v) return unexpected(fmt::format("invalid args for command `{}`: {}", name, v.error()));
  if (!v->is_object()) {
    return unexpected(fmt::format("invalid args for command `{}`: invalid type: {}, expected a map of arguments", name,
                                  json::describe(*v)));
  }
  return std::move(v).value();
}

// After a body failed abnormally: no transaction may outlive it on the save.
void roll_back_after_panic(AppContext& app) {
  // Unwinding has already destroyed the handler's locals, its lock guards included, so the session
  // lock is taken afresh.
  std::lock_guard lock(app.session.mutex);
  if (app.session.save) roll_back_open_transaction(app.session.save->connection);
}

}  // namespace

std::string failed_command_text(std::string_view name, std::string_view message) {
  return fmt::format("command {} failed unexpectedly: {}", name, message);
}

Reply run_command(AppContext& app, const CommandEntry& entry, std::string_view args_json) {
  if (entry.handler == nullptr) return reject(not_available_text(entry.name));
  auto value = parse_arguments(entry.name, args_json);
  if (!value) return reject(value.error());

  // Declared outside the try so that the catch clauses share one logging path; without a Panic,
  // where stays empty and the frame span has length 0.
  std::string message;
  std::optional<std::source_location> where;
  std::array<void*, 64> frames{};
  std::size_t frame_count = 0;
  try {
    const Args args{entry.name, *value, app.hooks, entry.needs};
    CommandResult result = entry.handler(app.session, args);
    if (!result) return reject(result.error().text);
    return Reply{true, std::move(result).value().text};
  } catch (const Panic& p) {
    message = p.what();
    where = p.location;
    frames = p.frames;
    frame_count = static_cast<std::size_t>(p.frame_count);
  } catch (const std::exception& e) {
    message = e.what();
  } catch (...) {
    message = "panic";
  }
  log_panic(message, where, std::span<void* const>(frames.data(), frame_count));
  // Inline commands run on the caller's thread, and skipping this spares that thread a wait for
  // the session lock.
  if (entry.runs == Runs::Task) roll_back_after_panic(app);
  return reject(failed_command_text(entry.name, message));
}

}  // namespace quill::app
