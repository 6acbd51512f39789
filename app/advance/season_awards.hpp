#pragma once
// The season's player awards, nationally and in every conference with candidates: the single
// awards, the honour teams, the position awards, and the single awards' finalists. The ranking
// of candidates is the engine's; this step applies eligibility and fills the slots.
#include <cstdint>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "common/result.hpp"

namespace quill::app {

// Replaces the year's awards and finalists wholesale.
Result<void, AppError> choose_season_awards(db::Connection& c, std::int64_t year);

}  // namespace quill::app
