#pragma once
// The seasons table: one row per program and finished season.
#include <cstdint>
#include <optional>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "common/result.hpp"

namespace quill::app {

// The latest finished season's year; none before the first season closes.
Result<std::optional<std::int64_t>, AppError> load_last_season_year(db::Connection& c);

}  // namespace quill::app
