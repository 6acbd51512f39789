#pragma once
// The single row of table `game`: read once per command, whole, by one reader.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "common/result.hpp"
#include "engine/league/enums.hpp"
#include "engine/universe/universe.hpp"

namespace quill::app {

// Every column of the row, in the table's order.
struct GameRow {
  std::string name;
  std::int64_t seed = 0;
  std::string created_at;
  std::int64_t year = 0;
  Phase phase = Phase::Preseason;
  std::optional<std::int64_t> user_program_id;  // none until the user has chosen a program
  bool transfers_enabled = false;
  std::int32_t recruiting_week = 0;  // 0 outside recruiting, 1-4 pitching, 5 signing, 6 done
  std::int64_t signing_wave = 0;     // commitment waves resolved
  std::optional<std::string> universe;
  std::optional<std::string> rules;   // the stored rules text; NULL reads as the defaults
  std::optional<std::string> naming;  // the stored naming text; NULL reads as the defaults
  friend bool operator==(const GameRow&, const GameRow&) = default;
};

// No row: the database error "Query returned no rows"; a column of the wrong type: the
// database error naming it; a phase that is none of the nine: "save file is damaged: unknown
// phase '{}'".
Result<GameRow, AppError> load_game_row(db::Connection& c);
// The same, with no row giving none.
Result<std::optional<GameRow>, AppError> find_game_row(db::Connection& c);

// Single-column reads of the row for the services that need only that column.
// The current recruiting week; it must fit a signed 32-bit integer.
Result<std::int32_t, AppError> load_recruiting_week(db::Connection& c);
// The number of commitment waves resolved; no row is the database error.
Result<std::int64_t, AppError> load_signing_wave(db::Connection& c);
// The save's display names: NULL gives the defaults; unreadable text is a damaged save.
Result<Naming, AppError> load_naming(db::Connection& c);
// The same rule for a naming text already read with the row.
Result<Naming, AppError> naming_of(const std::optional<std::string>& text);
// The stored rules text (NULL: none); no row is the database error.
Result<std::optional<std::string>, AppError> load_rules_text(db::Connection& c);
Result<void, AppError> store_rules_text(db::Connection& c, std::string_view text);
// Entering development: the recruiting week and the signing waves start again from 0.
Result<void, AppError> reset_recruiting_counters(db::Connection& c);

// The phase change of the season advance: the next phase, and the year grown by `year_step`,
// made only from the phase and year of `from` (read in the same transaction). A row that holds
// anything else is left as it is and refused with kSeasonMovedOn.
inline constexpr std::string_view kSeasonMovedOn = "the season moved on meanwhile; nothing was changed";
Result<void, AppError> store_phase(db::Connection& c, const GameRow& from, Phase next, std::int64_t year_step);

}  // namespace quill::app
