#include "engine/recruiting/scouting.hpp"

#include <algorithm>

#include "common/float_order.hpp"
#include "engine/recruiting/class_ranks.hpp"
#include "engine/recruiting/seed_hash.hpp"
#include "engine/recruiting/small_sort.hpp"

namespace quill {
namespace {

constexpr std::int32_t kRangeWidth = 4;
constexpr std::int32_t kRatingFloor = 20;
constexpr std::int32_t kRatingLowCap = 76;  // a shown range never passes 80

bool scored_before(const ScoredRecruit& a, const ScoredRecruit& b) {
  if (const int d = total_cmp(a.distance, b.distance); d != 0) return d < 0;
  if (a.rank != b.rank) return a.rank < b.rank;
  return a.recruit_id < b.recruit_id;
}

}  // namespace

ScoutingReport scouting_estimate(std::uint64_t seed, std::int64_t recruit_id, std::int32_t overall,
                                 std::span<const std::int32_t> ratings) {
  // 1-2. the error is the class ranks' estimate error, est clamped to 20..70
  const std::int32_t est = class_estimate(seed, recruit_id, overall);
  // 3. the candidates for the low end keep the truth inside the range
  const std::int32_t lo = std::max(est, overall - kRangeWidth);
  const std::int32_t hi = std::min(overall, est + 6);
  // 4. the offset among them (an overall outside 20..80 leaves one candidate, not a bad modulus)
  const auto candidates = static_cast<std::uint64_t>(std::max(hi - lo + 1, 1));
  const std::int32_t low =
      lo + static_cast<std::int32_t>(seed_hash({seed, hash_tag::estimate, 2, hash_word(recruit_id)}) % candidates);
  // 5-6. the overall's range and every rating shifted by the same amount
  ScoutingReport report;
  report.overall = {low, low + kRangeWidth};
  const std::int32_t shift = low - overall;
  report.ratings.reserve(ratings.size());
  for (const std::int32_t r : ratings) {
    const std::int32_t v = std::clamp(r + shift, kRatingFloor, kRatingLowCap);
    report.ratings.push_back({v, v + kRangeWidth});
  }
  return report;
}

std::uint32_t head_scout_bonus(std::int64_t recruiting_budget) {
  return static_cast<std::uint32_t>(std::min<std::int64_t>(std::max<std::int64_t>(recruiting_budget, 0) / 150000, 6));
}

std::uint32_t scout_capacity(std::int64_t scouting, bool head, std::uint32_t head_bonus) {
  const auto base = static_cast<std::uint32_t>(1 + std::clamp<std::int64_t>(scouting, 0, 100) / 50);
  return base + (head ? head_bonus : 0);
}

std::optional<std::int64_t> pick_scout(std::span<const ScoutCapacity> capacities) {
  std::optional<std::int64_t> best;
  std::uint32_t best_left = 0;
  for (const ScoutCapacity& s : capacities) {
    if (s.used >= s.capacity) continue;
    const std::uint32_t left = s.capacity - s.used;
    if (!best || left >= best_left) {
      best = s.coach_id;
      best_left = left;
    }
  }
  return best;
}

void sort_scored_recruits(std::vector<ScoredRecruit>& records) {
  small_sort(std::span<ScoredRecruit>(records), scored_before);
}

}  // namespace quill
