#pragma once
// Rivalries grow out of games: each closed season adds its meetings to the running tally and
// the league re-chooses its rivals. The advance runs refresh_rivalries at season close; the
// world's repair pass rebuilds the whole tally season by season for saves that lack it.
#include <cstdint>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "common/result.hpp"

namespace quill::app {

// Adds season `year` to the tally and re-chooses the rivalries; nothing before any season.
Result<void, AppError> refresh_rivalries(db::Connection& c, std::int64_t year);

// The tally rebuilt from every stored season in one transaction, the rivalries replayed season
// by season when none exist; nothing when a tally exists or no season was ever closed.
Result<void, AppError> rebuild_rivalries(db::Connection& c);

}  // namespace quill::app
