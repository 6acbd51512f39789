#pragma once
// The stored game plans: one JSON body per program in `plans`. A program without a row plays
// the staff's style for its roster.
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>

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

// The program's plan stored as `body` (the plan's JSON text), replacing any earlier one; one
// statement.
Result<void, AppError> upsert_plan(db::Connection& c, std::int64_t program_id, std::string_view body);
// The program back on the staff's style: its row deleted (none is no error).
Result<void, AppError> delete_plan(db::Connection& c, std::int64_t program_id);

// Both programs' plans deleted, in one statement.
Result<void, AppError> delete_plans_of(db::Connection& c, std::int64_t a, std::int64_t b);

}  // namespace quill::app
