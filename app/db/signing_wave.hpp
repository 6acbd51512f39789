#pragma once
// The number of commitment waves the save has resolved, from the game row.
#include <cstdint>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "common/result.hpp"

namespace quill::app {

// No game row, or any failure of the query, is the database error.
Result<std::int64_t, AppError> load_signing_wave(db::Connection& c);

}  // namespace quill::app
