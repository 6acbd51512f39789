#pragma once
// The application's error: one small value per variant, each with its fixed display text.
// Commands answer an AppError as its text written as a JSON string.
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>

#include "app/db/db_error.hpp"

namespace quill::app {

struct AppError {
  enum class Kind : std::uint8_t {
    Database,       // "database error: {}"
    File,           // "file error: {}"
    NoSaveOpen,     // "no save is open"
    SaveExists,     // "a save named \"{}\" already exists"
    BadSaveName,    // "save name needs at least one letter or number"
    NoCoachName,    // "enter a first and last name"
    ProgramChosen,  // "this save already has a program"
    Refusal,        // a fixed sentence of the program, shown as it is
    Damaged,        // "save file is damaged: {}"
    Message,        // a text composed at run time, shown as it is
    NewerSave,      // "this save was made by a newer version of the game and is open read-only"
  };

  Kind kind = Kind::Message;
  // What the variant carries: the library's or the system's text, the save name, the
  // sentence, the detail or the message; empty for the variants that carry nothing.
  std::string detail;

  AppError() = default;
  AppError(Kind k, std::string d) : kind(k), detail(std::move(d)) {}
  // A database error passed on by a command becomes the Database variant.
  AppError(const db::DbError& e) : kind(Kind::Database), detail(e.message) {}  // NOLINT: implicit on purpose

  static AppError database(std::string text) { return {Kind::Database, std::move(text)}; }
  static AppError file(std::string text) { return {Kind::File, std::move(text)}; }
  // The system's text of a file-system error ("No such file or directory").
  static AppError file(const std::error_code& ec) { return {Kind::File, ec.message()}; }
  // The same for a system call's errno.
  static AppError file_errno(int err) { return file(std::error_code(err, std::generic_category())); }
  static AppError no_save_open() { return {Kind::NoSaveOpen, {}}; }
  static AppError save_exists(std::string name) { return {Kind::SaveExists, std::move(name)}; }
  static AppError bad_save_name() { return {Kind::BadSaveName, {}}; }
  static AppError no_coach_name() { return {Kind::NoCoachName, {}}; }
  static AppError program_chosen() { return {Kind::ProgramChosen, {}}; }
  static AppError refusal(std::string_view sentence) { return {Kind::Refusal, std::string(sentence)}; }
  static AppError damaged(std::string detail) { return {Kind::Damaged, std::move(detail)}; }
  static AppError message(std::string text) { return {Kind::Message, std::move(text)}; }
  // A command that would change a save of a newer version, which is opened read-only.
  static AppError newer_save() { return {Kind::NewerSave, {}}; }

  friend bool operator==(const AppError&, const AppError&) = default;
};

// The display text of the error.
std::string format_app_error(const AppError& e);
// The display text as a JSON string value: the form in which a command rejects a call.
std::string error_to_string(AppError e);
// Database, file and damaged-save errors are faults worth a log line; the rest are answers.
bool is_logged_error(const AppError& e);

}  // namespace quill::app
