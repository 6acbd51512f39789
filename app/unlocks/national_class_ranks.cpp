#include "app/unlocks/national_class_ranks.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "app/db/kept_reads.hpp"
#include "app/tables/programs.hpp"
#include "app/tables/signing.hpp"
#include "app/tables/unlock_reads.hpp"

namespace quill::app {

double class_points_of_rank(std::int32_t national_rank) {
  const double k = static_cast<double>(static_cast<std::int64_t>(national_rank) - 1);
  return 92.0 * std::pow(0.985, k) + 8.0 * std::pow(0.997, k);
}

namespace {

using YearRanks = std::map<std::int64_t, NationalClassRanks>;

// The ranks of one year's classes from its ranked commitments, in the order they were read.
NationalClassRanks rank_classes(const std::vector<RankedSignee>& rows, const std::vector<std::int64_t>& ids) {
  // 1. class points; a rank below 1 is worth as much as the first
  std::map<std::int64_t, double> points;
  for (const RankedSignee& s : rows) {
    const std::int64_t rank = std::clamp<std::int64_t>(s.national_rank, 1, std::numeric_limits<std::int32_t>::max());
    points[s.program_id] += class_points_of_rank(static_cast<std::int32_t>(rank));
  }
  // 2. every program with its points, 0 without a ranked recruit
  std::vector<std::pair<double, std::int64_t>> order;
  order.reserve(ids.size());
  for (const std::int64_t id : ids) {
    const auto it = points.find(id);
    order.emplace_back(it == points.end() ? 0.0 : it->second, id);
  }
  // 3. most points first, equal points by the lower id
  std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first > b.first : a.second < b.second;
  });
  NationalClassRanks ranks;
  for (std::size_t i = 0; i < order.size(); ++i) ranks[order[i].second] = i + 1;
  return ranks;
}

using YearSignees = std::map<std::int64_t, std::vector<RankedSignee>>;

// Every year's ranked commitments from one pass over them, kept on their own: they read only
// the commitments and the players, which most steps of the off-season leave alone, while the
// programs' rows (read for their ids) change with nearly every advance. Kept together, the
// ranks were read again from every commitment of the save (a player's row each) after each.
Result<std::shared_ptr<const YearSignees>, AppError> ranked_commitments(db::Connection& c) {
  using Shared = std::shared_ptr<const YearSignees>;
  static db::KeptReads<int, Shared> kept;
  return kept.get(c, 0, [&]() -> Result<Shared, AppError> {
    QUILL_TRY(YearSignees read, load_ranked_commitments_by_year(c));
    return std::make_shared<const YearSignees>(std::move(read));
  });
}

// Every year's ranks: a program's seasons and the achievements ask for one year after another.
Result<YearRanks, AppError> read_year_ranks(db::Connection& c) {
  QUILL_TRY(const auto by_year, ranked_commitments(c));
  YearRanks out;
  if (by_year->empty()) return out;
  QUILL_TRY(const auto ids, load_program_ids(c));
  for (const auto& [year, rows] : *by_year) out.emplace(year, rank_classes(rows, ids));
  return out;
}

}  // namespace

Result<std::optional<NationalClassRanks>, AppError> national_class_ranks(db::Connection& c, std::int64_t year) {
  using Shared = std::shared_ptr<const YearRanks>;
  static db::KeptReads<int, Shared> kept;
  QUILL_TRY(const Shared ranks, kept.get(c, 0, [&]() -> Result<Shared, AppError> {
    QUILL_TRY(YearRanks read, read_year_ranks(c));
    return std::make_shared<const YearRanks>(std::move(read));
  }));
  // none at all means no class of the year was ranked
  const auto it = ranks->find(year);
  if (it == ranks->end()) return std::optional<NationalClassRanks>{};
  return std::optional<NationalClassRanks>(it->second);
}

Result<std::optional<NationalClassRanks>, AppError> read_national_class_ranks(db::Connection& c, std::int64_t year) {
  QUILL_TRY(const auto rows, load_ranked_commitments_of_year(c, year));
  if (rows.empty()) return std::optional<NationalClassRanks>{};
  QUILL_TRY(const auto ids, load_program_ids(c));
  return std::optional<NationalClassRanks>(rank_classes(rows, ids));
}

}  // namespace quill::app
