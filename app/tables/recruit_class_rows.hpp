#pragma once
// The calendar row a new recruiting class starts from.
#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "common/result.hpp"

namespace quill::app {

// Recruiting week 1 with no signing wave resolved yet.
Result<void, AppError> open_recruiting_calendar(db::Connection& c);

}  // namespace quill::app
