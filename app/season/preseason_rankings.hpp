#pragma once
// The preseason poll of the current year, frozen when the preseason opens: called by save
// creation and opening and by the advance into a new year.
#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "app/tables/game.hpp"
#include "common/result.hpp"

namespace quill::app {

// Takes the year and phase from the game row. Outside the preseason, or when the year's poll
// exists, it writes nothing. Otherwise every program with a rostered player is ranked by its
// automatic rotation's units and its prestige and stored in one savepoint, so the poll is
// whole or absent (it may run inside the caller's transaction).
Result<void, AppError> create_preseason_rankings(db::Connection& c, const GameRow& game);

}  // namespace quill::app
