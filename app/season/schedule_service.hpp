#pragma once
// The regular season of the current year, made once: called by save creation and opening and
// after the advance into a new year has committed.
#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "app/tables/game.hpp"
#include "common/result.hpp"

namespace quill::app {

// Takes the year and seed from the game row and reads the two schedule rules from the save. When
// the year has a regular-season game already it writes nothing; otherwise the generated
// schedule is written in one savepoint (a transaction of its own when none is open), whole or
// not at all. The same save and year always give the same schedule.
Result<void, AppError> create_season_schedule(db::Connection& c, const GameRow& game);

}  // namespace quill::app
