#include "app/unlocks/national_class_ranks.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "app/tables/programs.hpp"
#include "app/tables/signing.hpp"

namespace quill::app {

double class_points_of_rank(std::int32_t national_rank) {
  const double k = static_cast<double>(static_cast<std::int64_t>(national_rank) - 1);
  return 92.0 * std::pow(0.985, k) + 8.0 * std::pow(0.997, k);
}

Result<std::optional<NationalClassRanks>, AppError> national_class_ranks(db::Connection& c, std::int64_t year) {
  // 1. the year's ranked commitments; none at all means no class was ranked
  QUILL_TRY(auto rows, load_ranked_commitments(c, year));
  if (rows.empty()) return std::optional<NationalClassRanks>{};
  // 2. class points; a rank below 1 is worth as much as the first
  std::map<std::int64_t, double> points;
  for (const RankedSignee& s : rows) {
    const std::int64_t rank = std::clamp<std::int64_t>(s.national_rank, 1, std::numeric_limits<std::int32_t>::max());
    points[s.program_id] += class_points_of_rank(static_cast<std::int32_t>(rank));
  }
  // 3. every program with its points, 0 without a ranked recruit
  QUILL_TRY(auto ids, load_program_ids(c));
  std::vector<std::pair<double, std::int64_t>> order;
  order.reserve(ids.size());
  for (const std::int64_t id : ids) {
    const auto it = points.find(id);
    order.emplace_back(it == points.end() ? 0.0 : it->second, id);
  }
  // 4. most points first, equal points by the lower id
  std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first > b.first : a.second < b.second;
  });
  NationalClassRanks ranks;
  for (std::size_t i = 0; i < order.size(); ++i) ranks[order[i].second] = i + 1;
  return std::optional<NationalClassRanks>(std::move(ranks));
}

}  // namespace quill::app
