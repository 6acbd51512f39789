/*
 * Sorts a span of indices in place by the scores they refer to; each index must be below
 * scores.size().
 */
#include "engine/recruiting/class_order.hpp"

#include "common/float_order.hpp"
#include "engine/recruiting/small_sort.hpp"

namespace quill {

void order_class_by_score(std::span<std::uint64_t> indices, std::span<const double> scores) {
  const auto before = [&](std::uint64_t a, std::uint64_t b) {
    if (const int d = total_cmp(scores[a], scores[b]); d != 0) return d > 0;
    // Distinct indices never tie, so the resulting order is unique.
    return a < b;
  };
  small_sort(indices, before);
}

}  // namespace quill
