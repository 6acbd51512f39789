#pragma once
// The current year's season made ready when a save is created or opened: its regular-season
// schedule and its preseason ranking, each only when it does not exist yet.
#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "common/result.hpp"

namespace quill::app {

// The game row is read here: a save being made or opened has no command's row yet.
Result<void, AppError> prepare_current_season(db::Connection& c);

}  // namespace quill::app
