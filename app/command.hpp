#pragma once
// The shape of a command: a plain function from the session and the call's arguments to a
// JSON answer or a rejection text.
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

// One call as a command body sees it.
struct Args {
  std::string_view command;   // the command's name
  const json::Value& value;   // the argument object (an object; empty when none was given)
  const ShellHooks& shell;    // what the shell offers (window, opener, exit)
};

using Handler = CommandResult (*)(Session&, const Args&);

// The answer of a body that ran through with_open_save or gives an AppError.
inline CommandResult answer(Result<Json, AppError> r) {
  if (!r) return unexpected(Rejection(r.error()));
  return std::move(r).value();
}

}  // namespace quill::app
