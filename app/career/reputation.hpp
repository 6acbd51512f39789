#pragma once
// A coach's reputation: the weighted mean of his five latest evaluation scores, the newest
// weighing most. The career page shows it and the job offers of a season's end rank by it.
#include <cstdint>
#include <span>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "common/result.hpp"

namespace quill::app {

// Scores newest first, weighted 5, 4, 3, 2, 1 and divided by the weights used (5, 9, 12, 14
// or 15); only the first five count; none gives 0.
double weighted_score(std::span<const double> newest_first);

// The same over the coach's stored evaluations.
Result<double, AppError> weighted_evaluation_score(db::Connection& c, std::int64_t coach_id);

}  // namespace quill::app
