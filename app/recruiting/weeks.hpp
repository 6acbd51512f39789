#pragma once
// The first two checks of every user action of a pitching week.
#include "app/error.hpp"
#include "app/tables/game.hpp"
#include "common/result.hpp"

namespace quill::app {

// "recruiting weeks are over" outside weeks 1 to 4 of the recruiting phase, then "choose a
// program first" without a user program.
inline Result<void, AppError> check_pitching_week(const GameRow& game) {
  if (game.phase != Phase::Recruiting || game.recruiting_week < 1 || game.recruiting_week > 4) {
    return unexpected(AppError::refusal("recruiting weeks are over"));
  }
  if (!game.user_program_id) return unexpected(AppError::refusal("choose a program first"));
  return {};
}

}  // namespace quill::app
