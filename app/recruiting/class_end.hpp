#pragma once
// The end of a recruiting class: the recruits nobody signed leave it, short rosters are
// topped up with walk-ons, and the calendar is marked done (week 6).
#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "app/tables/game.hpp"
#include "common/result.hpp"

namespace quill::app {

// Runs inside the caller's transaction. Each program's walk-ons come from its own stream, so
// they depend only on the seed, the year and its roster.
Result<void, AppError> finish_recruiting_class(db::Connection& c, const GameRow& game);

}  // namespace quill::app
