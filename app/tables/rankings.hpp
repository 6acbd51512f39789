#pragma once
// The preseason poll as stored: one `preseason_rankings` row per program and year, the power
// and the four units in tenths.
#include <cstdint>
#include <span>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "common/result.hpp"
#include "engine/league/preseason.hpp"

namespace quill::app {

// Whether the year's poll has any row.
Result<bool, AppError> has_preseason_rankings(db::Connection& c, std::int64_t year);
// Program id -> prestige, for every program.
Result<PrestigeLookup, AppError> load_prestige_lookup(db::Connection& c);
// Inserts the rows in the order given, in the caller's transaction.
Result<void, AppError> insert_preseason_rankings(db::Connection& c, std::int64_t year,
                                                 std::span<const PreseasonRow> rows);

}  // namespace quill::app
