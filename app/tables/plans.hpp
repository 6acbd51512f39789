#pragma once
// The stored game plans: one JSON body per program in `plans`. A program without a row plays
// the staff's style for its roster.
#include <cstdint>
#include <map>
#include <optional>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "common/result.hpp"
#include "engine/records/plan.hpp"

namespace quill::app {

// Program id -> its plan.
using PlanMap = std::map<std::int64_t, Plan>;

// The plans of one program, or of every program with none. A body that does not read as a
// plan fails the whole load as a damaged save with the reader's message: no plan is skipped.
Result<PlanMap, AppError> load_plans(db::Connection& c, std::optional<std::int64_t> program_id);

}  // namespace quill::app
