#pragma once
// The coaches table: head coaches, staff and the coaches without a job.
#include <cstdint>
#include <optional>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "common/result.hpp"

namespace quill::app {

// The program's head coach, if it has one.
Result<std::optional<std::int64_t>, AppError> find_head_coach(db::Connection& c, std::int64_t program_id);

}  // namespace quill::app
