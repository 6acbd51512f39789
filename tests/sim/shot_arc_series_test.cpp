// The sin and cos a shot's spot on the arc is worked from: the series, worked in pairs, against
// the library's over every angle a spot can have and a little past it, and no answer outside.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/sim/shots.hpp"

namespace quill {
namespace {

TEST(ShotArcSeries, SinCosAreWithinTheirBound) {
  using shot_spot_detail::arc_sin_cos;
  double worst = 0.0;
  const auto check = [&](double a) {
    double s = 0.0, c = 0.0;
    ASSERT_TRUE(arc_sin_cos(a, s, c)) << a;
    worst = std::max({worst, std::fabs(s - std::sin(a)), std::fabs(c - std::cos(a))});
  };
  for (int i = 0; i <= 1600000; ++i) check(static_cast<double>(i) * 1e-6);
  // the ends and the angles of whole degrees, as spots take them
  for (double a : {0.0, std::numbers::pi / 4.0, std::numbers::pi / 2.0, std::nextafter(1.6, 0.0), 1.6}) check(a);
  for (int deg = 0; deg <= 90; ++deg) check(deg * std::numbers::pi / 180.0);
  EXPECT_LT(worst, 1e-15);
  for (double a : {-1e-300, -0.1, std::nextafter(1.6, 2.0), 4.0, std::nan(""), HUGE_VAL, -HUGE_VAL}) {
    double s = 7.0, c = 7.0;
    EXPECT_FALSE(arc_sin_cos(a, s, c)) << a;
    EXPECT_EQ(s, 7.0);
    EXPECT_EQ(c, 7.0);
  }
}

}  // namespace
}  // namespace quill
