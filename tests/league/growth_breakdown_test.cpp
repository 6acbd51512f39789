// The growth breakdown against values worked by hand: the parts add up to the expected growth,
// the staff and money parts share the multiplier's clamp, the facility factor by level.
#include <gtest/gtest.h>

#include "engine/league/growth_breakdown.hpp"

namespace quill {
namespace {

TEST(GrowthBreakdown, ACPotentialWithNoMoneyAndAFullShare) {
  // K 2.5, staff 50 (zs 0), budget 0 (effect 20, zm -0.3), levels 2, share 0.15, roll 1.
  const GrowthBreakdown b = growth_breakdown(Grade::C, Position::PG, GrowthInputs{50, 0, 2, 2, 0.15, 1.0, 0.0});
  EXPECT_DOUBLE_EQ(b.points.grade, 2.5);
  EXPECT_DOUBLE_EQ(b.points.staff, 0.0);
  EXPECT_NEAR(b.points.budget, -0.15, 1e-12);
  EXPECT_NEAR(b.points.facility, 0.0, 1e-12);
  EXPECT_NEAR(b.points.play, 0.235, 1e-12);
  EXPECT_DOUBLE_EQ(b.points.roll, 0.0);
  EXPECT_DOUBLE_EQ(b.points.ceiling, 0.0);
  EXPECT_NEAR(b.gain, 2.585, 1e-12);
  EXPECT_DOUBLE_EQ(b.staff, 1.0);
  EXPECT_NEAR(b.budget, 0.94, 1e-12);
  EXPECT_DOUBLE_EQ(b.facility, 1.0);
  EXPECT_NEAR(b.play, 1.1, 1e-12);
}

TEST(GrowthBreakdown, GainIsThePlannedGrowthBuiltStepByStep) {
  // gain = J U O + C, U = K m f, whatever the inputs.
  const GrowthInputs in{80, 3'000'000, 4, 1, 0.05, 1.3, -0.4};
  for (Position p : kPositions) {
    for (Grade g : {Grade::APlus, Grade::BMinus, Grade::DMinus}) {
      const GrowthBreakdown b = growth_breakdown(g, p, in);
      const double m = b.staff + b.budget - 1.0;
      EXPECT_NEAR(b.gain, b.play * grade_points(g) * m * b.facility * in.roll + in.ceiling, 1e-9);
    }
  }
}

TEST(GrowthBreakdown, StaffAndMoneyParts) {
  struct Case {
    std::int32_t staff;
    std::int64_t budget;
    double staff_part, money_part;
  } cases[] = {
      {50, 0, 1.0, 0.94},               // effect 20
      {80, 3'000'000, 1.14, 1.058},     // effect 79: zs + zm = 0.99, no clamp
      {80, 300'000'000, 1.14 - 0.0, 1.06},  // effect 80: zs + zm = 1.0 exactly
  };
  for (const Case& c : cases) {
    const DevelopmentParts p = development_parts(c.staff, c.budget);
    EXPECT_NEAR(p.staff, c.staff_part, 1e-12) << c.staff << " " << c.budget;
    EXPECT_NEAR(p.money, c.money_part, 1e-12) << c.staff << " " << c.budget;
    EXPECT_DOUBLE_EQ(p.s, 1.0);
  }
  // Beyond the scale (a damaged staff figure) the two parts share the clamp in proportion.
  const DevelopmentParts over = development_parts(200, 300'000'000);
  EXPECT_NEAR(over.staff + over.money - 1.0, 1.2, 1e-12);
  EXPECT_LT(over.s, 1.0);
}

TEST(GrowthBreakdown, FacilityLevelMultiplier) {
  const double want[] = {0.84, 0.92, 1.0, 1.08, 1.16, 1.24, 1.24};
  for (std::uint8_t level = 0; level < 7; ++level) EXPECT_NEAR(facility_level_multiplier(level), want[level], 1e-12);
}

}  // namespace
}  // namespace quill
