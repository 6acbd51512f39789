#pragma once
// The part of the single game row that nearly every command reads first.
#include <cstdint>
#include <optional>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "common/result.hpp"
#include "engine/league/season.hpp"

namespace quill::app {

struct GameRow {
  std::int64_t seed = 0;
  std::int64_t year = 0;
  Phase phase = Phase::Preseason;
  std::optional<std::int64_t> user_program_id;  // none until the user has chosen a program
};

// No row: the database error "Query returned no rows"; a phase that is none of the nine:
// "save file is damaged: unknown phase '{}'".
Result<GameRow, AppError> load_game_row(db::Connection& c);
// The current recruiting week; it must fit a signed 32-bit integer.
Result<std::int32_t, AppError> load_recruiting_week(db::Connection& c);

}  // namespace quill::app
