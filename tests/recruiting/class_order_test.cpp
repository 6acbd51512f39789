// The order of a generated class by score: highest first, equal scores by index.
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>

#include "engine/recruiting/class_order.hpp"

namespace quill {
namespace {

std::vector<std::uint64_t> ordered(const std::vector<double>& scores) {
  std::vector<std::uint64_t> idx(scores.size());
  std::iota(idx.begin(), idx.end(), std::uint64_t{0});
  order_class_by_score(idx, scores);
  return idx;
}

TEST(ClassOrder, HighestFirstAndEqualScoresByIndex) {
  EXPECT_EQ(ordered({40.5, 61.0, 61.0, 12.25}), (std::vector<std::uint64_t>{1, 2, 0, 3}));
  EXPECT_EQ(ordered({7.0}), (std::vector<std::uint64_t>{0}));
  EXPECT_EQ(ordered({}), (std::vector<std::uint64_t>{}));
  // The total order: +0 above -0, a NaN above everything.
  EXPECT_EQ(ordered({-0.0, 0.0, std::nan(""), 1.0}), (std::vector<std::uint64_t>{2, 3, 1, 0}));
}

TEST(ClassOrder, LongClassesGiveTheInsertionOrder) {
  std::vector<double> scores;
  for (int i = 0; i < 45; ++i) scores.push_back(static_cast<double>((i * 7) % 11));
  std::vector<std::uint64_t> expected(scores.size());
  std::iota(expected.begin(), expected.end(), std::uint64_t{0});
  std::stable_sort(expected.begin(), expected.end(), [&](std::uint64_t a, std::uint64_t b) { return scores[a] > scores[b]; });
  EXPECT_EQ(ordered(scores), expected);
  // An input not in index order still ends ordered by index among equals.
  std::vector<std::uint64_t> shuffled(expected.rbegin(), expected.rend());
  order_class_by_score(shuffled, scores);
  EXPECT_EQ(shuffled, expected);
}

}  // namespace
}  // namespace quill
