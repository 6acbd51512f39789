/*
 * Blends a coach's recent evaluation scores into one number: one function fetches them, the other
 * does the arithmetic without the database.
 */
#include "app/career/reputation.hpp"

#include <algorithm>

#include "app/tables/evaluations.hpp"

namespace quill::app {

namespace {
constexpr std::size_t kScoresCounted = 5;
}  // namespace

double weighted_score(std::span<const double> newest_first) {
  const std::size_t n = std::min(newest_first.size(), kScoresCounted);
  double sum = 0.0;
  double weights = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    // Scores of 80 and 60 give (5 * 80 + 4 * 60) / 9, about 71.1.
    const double weight = static_cast<double>(kScoresCounted - i);
    sum += weight * newest_first[i];
    weights += weight;
  }
  return n == 0 ? 0.0 : sum / weights;
}

Result<double, AppError> weighted_evaluation_score(db::Connection& c, std::int64_t coach_id) {
  // The same limit bounds the query, so no score is fetched that would not count.
  auto scores = load_latest_scores(c, coach_id, static_cast<std::int64_t>(kScoresCounted));
  if (!scores) return unexpected(std::move(scores).error());
  return weighted_score(*scores);
}

}  // namespace quill::app
