#pragma once
// The finishing and repair pass of every new and opened save: each step first tests whether
// anything is missing, so a complete save costs a few queries and no write.
#include <cstdint>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "common/result.hpp"
#include "engine/rng.hpp"

namespace quill::app {

// The world of the first shipped universe, arranged into tiers when the save's rules promote
// and relegate, as a new save would be.
Result<void, AppError> build_default_world(db::Connection& c, std::uint64_t seed, std::int32_t year);

// A head coach's own stream for his repaired hire year: it depends only on the save's seed and
// his id, so two copies of a save repair alike.
Rng hire_year_rng(std::uint64_t seed, std::int64_t coach_id);

Result<void, AppError> finish_world(db::Connection& c);

}  // namespace quill::app
