#pragma once
// The shape of a command: a plain function from the session and the call's arguments to a
// JSON answer or a rejection text.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "app/error.hpp"
#include "app/host.hpp"
#include "app/session.hpp"
#include "common/json/json.hpp"
#include "common/result.hpp"

namespace quill::app {

// A command's answer as compact JSON text.
struct Json {
  std::string text;
  friend bool operator==(const Json&, const Json&) = default;
};
inline Json json_null() { return Json{"null"}; }
inline Json json_from(json::Writer& w) { return Json{w.take()}; }

// An argument that could not be read: "invalid args `{key}` for command `{command}`: {message}".
struct ArgError {
  std::string key;
  std::string command;
  std::string message;
};
std::string arg_error_text(const ArgError& e);

// Why a call was rejected: the display text, written as a JSON string when answered.
struct Rejection {
  std::string text;
  explicit Rejection(std::string t) : text(std::move(t)) {}
  Rejection(const AppError& e) : text(format_app_error(e)) {}  // NOLINT: implicit on purpose
  Rejection(const ArgError& e) : text(arg_error_text(e)) {}    // NOLINT: implicit on purpose
};

using CommandResult = Result<Json, Rejection>;

// What a command needs before its body runs, as its table line says. The adapters
// (app/save_call.hpp, app/library_call.hpp) do these steps so that no body repeats them.
enum class Needs : std::uint8_t {
  None = 0,
  Library = 1 << 0,      // the universe library folder
  Save = 1 << 1,         // an open save: the session locked and the game row read
  // The flags below imply Save.
  Program = 1 << 2 | Save,      // ... with a chosen program ("choose a program first" otherwise)
  Write = 1 << 3 | Save,        // ... changed in one transaction, committed when the body succeeds
  AnswerState = 1 << 4 | Save,  // ... answered with the game state built after the commit
  // ... and only read, never written: the call may run while a long sim pauses between days.
  Reads = 1 << 5 | Save,
  // ... changed by the body itself, in transactions of its own or statement by statement.
  Changes = 1 << 6 | Save,
};
constexpr Needs operator|(Needs a, Needs b) {
  return static_cast<Needs>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool has(Needs set, Needs flag) {
  return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(flag)) == static_cast<std::uint8_t>(flag);
}

// One call as a command body sees it.
struct Args {
  std::string_view command;   // the command's name
  const json::Value& value;   // the argument object (an object; empty when none was given)
  const ShellHooks& shell;    // what the shell offers (window, opener, exit)
  Needs needs = Needs::None;  // from the command's table line
};

using Handler = CommandResult (*)(Session&, const Args&);

// The answer of a body that ran through with_open_save or gives an AppError.
inline CommandResult answer(Result<Json, AppError> r) { return CommandResult(std::move(r)); }

}  // namespace quill::app
