#include "common/float_order.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace quill {
namespace {

struct Entry {
  double figure;
  std::int64_t id;
};

TEST(RanksBefore, HigherFigureFirstThenLowerIdWithNaNAndSignedZeroPlaced) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  std::vector<Entry> rows = {{0.5, 7}, {-0.0, 3}, {0.0, 9}, {0.5, 2}, {nan, 5}, {-inf, 1}, {-nan, 4}, {2.0, 8}};
  std::sort(rows.begin(), rows.end(),
            [](const Entry& a, const Entry& b) { return ranks_before(a.figure, a.id, b.figure, b.id); });
  std::vector<std::int64_t> ids;
  for (const Entry& e : rows) ids.push_back(e.id);
  // +NaN above every number, then 2.0, the two 0.5s by id, +0 above -0, -inf, and -NaN last.
  EXPECT_EQ(ids, (std::vector<std::int64_t>{5, 8, 2, 7, 9, 3, 1, 4}));
  EXPECT_FALSE(ranks_before(1.0, 3, 1.0, 3));
}

}  // namespace
}  // namespace quill
