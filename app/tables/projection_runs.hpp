#pragma once
// The strategy projection's recalculations spent per season, one `projection_runs` row a year.
#include <cstdint>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "common/result.hpp"

namespace quill::app {

inline constexpr std::int64_t kRecalculationsPerSeason = 3;

// 3 less the recalculations spent in `year`, never below 0.
Result<std::int64_t, AppError> recalculations_left(db::Connection& c, std::int64_t year);
// One more recalculation spent in `year`; a statement of its own.
Result<void, AppError> spend_recalculation(db::Connection& c, std::int64_t year);

}  // namespace quill::app
