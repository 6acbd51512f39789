#include "engine/league/preseason.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace quill {
namespace {

TEST(PreseasonPower, BlendAndPrestigeWorkedByHand) {
  const PrestigeLookup prestige{{1, 80}, {2, 30}};
  // (0.108 x 60 + 0.068 x 60 + 0.074 x 63 + 0.007 x 25) / 0.257 = 15.397 / 0.257.
  const auto a = preseason_power(1, UnitProfile{60.0, 60.0, 63.0, 25.0}, prestige);
  EXPECT_NEAR(a.blend, 15.397 / 0.257, 1e-9);
  EXPECT_NEAR(a.power, 15.397 / 0.257 + 1.2, 1e-9);  // (80 - 50) x 0.04
  const auto b = preseason_power(2, UnitProfile{61.0, 61.0, 61.0, 25.0}, prestige);
  EXPECT_NEAR(b.power, 15.425 / 0.257 - 0.8, 1e-9);
  // Missing from the lookup: no prestige term.
  const auto c = preseason_power(3, UnitProfile{61.0, 61.0, 61.0, 25.0}, prestige);
  EXPECT_EQ(c.power, c.blend);
}

TEST(PreseasonRank, PrestigeOrdersButTheBlendIsStored) {
  const std::map<std::int64_t, UnitProfile> units{
      {1, {60.0, 60.0, 63.0, 25.0}},  // blend 59.91, prestige 80: power 61.11
      {2, {61.0, 61.0, 61.0, 25.0}},  // blend 60.02, prestige 30: power 59.22
      {3, {20.0, 20.0, 20.0, 20.0}},  // a short roster
      {4, {20.0, 20.0, 20.0, 20.0}},  // the same figures and prestige: the lower id first
  };
  const PrestigeLookup prestige{{1, 80}, {2, 30}, {3, 50}, {4, 50}};
  const auto rows = rank_preseason(collect_preseason_powers(units, prestige));
  const std::vector<PreseasonRow> want{
      {1, 1, 599, 600, 600, 630, 250},
      {2, 2, 600, 610, 610, 610, 250},
      {3, 3, 200, 200, 200, 200, 200},
      {4, 4, 200, 200, 200, 200, 200},
  };
  EXPECT_EQ(rows, want);
}

TEST(PreseasonRank, TenthsRoundHalfAwayAndNotANumberIsZero) {
  EXPECT_EQ(in_tenths(0.25), 3);
  EXPECT_EQ(in_tenths(0.24), 2);
  EXPECT_EQ(in_tenths(-0.25), -3);
  EXPECT_EQ(in_tenths(std::numeric_limits<double>::quiet_NaN()), 0);
  // A NaN power still ranks in a fixed place (above every number in the total order).
  const std::map<std::int64_t, UnitProfile> units{{1, {50.0, 50.0, 50.0, 25.0}},
                                                  {2, {std::nan(""), 50.0, 50.0, 25.0}}};
  const auto rows = rank_preseason(collect_preseason_powers(units, {}));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].program_id, 2);
  EXPECT_EQ(rows[0].power, 0);
  EXPECT_EQ(rows[0].offense, 0);
}

}  // namespace
}  // namespace quill
