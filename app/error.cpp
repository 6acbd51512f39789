/*
 * Gives each error kind its display sentence, wraps that sentence as a JSON string for a rejected
 * command, and tells which kinds belong in the log.
 */
#include "app/error.hpp"

#include <fmt/core.h>

#include "common/json/json.hpp"

namespace quill::app {

std::string format_app_error(const AppError& e) {
  using K = AppError::Kind;
  switch (e.kind) {
    case K::Database: return fmt::format("database error: {}", e.detail);
    case K::File: return fmt::format("file error: {}", e.detail);
    case K::NoSaveOpen: return "no save is open";
    case K::SaveExists: return fmt::format("a save named \"{}\" already exists", e.detail);
    case K::BadSaveName: return "save name needs at least one letter or number";
    case K::NoCoachName: return "enter a first and last name";
    case K::ProgramChosen: return "this save already has a program";
    case K::Refusal:
    case K::Message: return e.detail;
    case K::Damaged: return fmt::format("save file is damaged: {}", e.detail);
    case K::NewerSave: return "this save was made by a newer version of the game and is open read-only";
  }
  // Reached only by a value outside the enumerators: each has its case, and a new kind without one
  // would show its bare detail.
  return e.detail;
}

std::string error_to_string(AppError e) {
  std::string out;
  // The SaveExists text holds quote marks itself, so it needs JSON quoting, not plain wrapping.
  json::append_quoted(out, format_app_error(e));
  return out;
}

bool is_logged_error(const AppError& e) {
  using K = AppError::Kind;
  return e.kind == K::Database || e.kind == K::File || e.kind == K::Damaged;
}

}  // namespace quill::app
