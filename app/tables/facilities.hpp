#pragma once
// The facilities table: five rows per program, one per facility kind.
#include <cstdint>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "common/result.hpp"
#include "engine/league/enums.hpp"

namespace quill::app {

Result<bool, AppError> facilities_exist(db::Connection& c);
Result<void, AppError> insert_facility(db::Connection& c, std::int64_t program_id, FacilityKind kind, std::int64_t level,
                                       std::int64_t opened_year);

}  // namespace quill::app
