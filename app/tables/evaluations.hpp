#pragma once
// The evaluations table: one row per coach and year of the season's verdict.
#include <cstdint>
#include <optional>
#include <string>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "common/result.hpp"

namespace quill::app {

struct EvaluationRow {
  std::int64_t program_id = 0;
  std::string outcome;
};

// The coach's evaluation of the year (the first row), if any.
Result<std::optional<EvaluationRow>, AppError> find_evaluation(db::Connection& c, std::int64_t coach_id,
                                                               std::int64_t year);

}  // namespace quill::app
