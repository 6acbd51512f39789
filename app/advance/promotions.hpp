#pragma once
// The promotion format after a season: the bottom programs of each tier swap with the top of
// the tier below. The moves are decided at the close and carried out when the save leaves
// postseason_wrap, so that season's standings and awards all see the old conferences.
#include <cstdint>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "common/result.hpp"

namespace quill::app {

Result<void, AppError> run_promotions(db::Connection& c, std::int64_t year);
Result<void, AppError> apply_conference_moves(db::Connection& c, std::int64_t year);

}  // namespace quill::app
