// Shot figures worked out without the library: the fixed base chances of the game's models go in
// as log-odds the compiler works out, so that no library log (whose variant depends on the CPU)
// runs for them, a shot's spot is rounded to a tenth without the library's round, and a spot
// off the corners comes from the engine's own sin and cos where they cannot change it. Each must
// give the very bits the library gives, which the engine used before.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <algorithm>
#include <vector>

#include "engine/math/trig.hpp"
#include "engine/rng.hpp"
#include "engine/sim/shots.hpp"

namespace quill {
namespace {

std::uint64_t bits(double x) { return std::bit_cast<std::uint64_t>(x); }

// The library's log at run time: the argument cannot be seen through.
double library_logit(double p) {
  volatile double v = p;
  const double q = v;
  return std::log(q / (1.0 - q));
}

TEST(ShotBaseChances, FoldedLogOddsAreTheLibrarysBits) {
  const struct {
    const char* name;
    double folded;
    double p;
  } cases[] = {
      {"shooting foul at the rim", shooting_foul_base(Zone::Rim), 0.23},
      {"shooting foul mid-range", shooting_foul_base(Zone::Mid), 0.065},
      {"shooting foul on a three", shooting_foul_base(Zone::Three), 0.012},
      {"assist at the rim", assist_base(Zone::Rim), 0.45},
      {"assist mid-range", assist_base(Zone::Mid), 0.36},
      {"assist on a three", assist_base(Zone::Three), 0.78},
      {"offensive rebound of a free throw", logit(0.14), 0.14},
      {"offensive rebound of a field goal", logit(0.295), 0.295},
  };
  for (const auto& c : cases) EXPECT_EQ(bits(c.folded), bits(library_logit(c.p))) << c.name;
}

// Every coordinate a spot can have, 0.5 to 49.5 feet: ties at the twentieths, their neighbours,
// values just below the powers of two of the scaled value, and a sweep of the whole range.
TEST(ShotBaseChances, SpotTenthsAreTheLibrarysRounding) {
  std::vector<double> values = {0.5, 0.55, 0.75, 0.8, 1.55, 3.15, 6.35, 12.75, 25.55, 46.0, 49.45, 49.5};
  for (int k = 10; k <= 990; ++k) {  // the ties k / 20 and their neighbours
    const double tie = static_cast<double>(k) / 20.0;
    values.push_back(tie);
    values.push_back(std::nextafter(tie, 0.0));
    values.push_back(std::nextafter(tie, 100.0));
  }
  for (double p : {8.0, 16.0, 32.0, 64.0, 128.0, 256.0})  // just below 2^k - 0.5 .. 2^k, scaled
    for (double v = (p - 0.5) / 10.0; v < p / 10.0; v += 0.0001) values.push_back(v);
  Rng rng = rng_from_seed(mix_key({0x5b07, 1}));
  for (int i = 0; i < 200000; ++i) values.push_back(0.5 + 49.0 * rng.uniform());
  std::size_t differing = 0;
  for (double v : values)
    if (bits(spot_tenth(v)) != bits(std::round(v * 10.0) / 10.0)) ++differing;
  EXPECT_EQ(differing, 0U) << "of " << values.size();
}

// The series against the library over the quadrant and a little past it, and no answer outside.
TEST(ShotBaseChances, QuadrantSinCosAreWithinTheirBound) {
  double worst = 0.0;
  for (int i = 0; i <= 1600000; ++i) {
    const double a = static_cast<double>(i) * 1e-6;
    double s = 0.0, c = 0.0;
    ASSERT_TRUE(math::sin_cos_quadrant(a, s, c)) << a;
    worst = std::max({worst, std::fabs(s - std::sin(a)), std::fabs(c - std::cos(a))});
  }
  for (double a : {std::numbers::pi / 2.0, std::nextafter(1.6, 0.0)}) {
    double s = 0.0, c = 0.0;
    ASSERT_TRUE(math::sin_cos_quadrant(a, s, c));
    worst = std::max({worst, std::fabs(s - std::sin(a)), std::fabs(c - std::cos(a))});
  }
  EXPECT_LT(worst, 1e-15);
  for (double a : {-1e-300, -0.1, std::nextafter(1.6, 2.0), 4.0, std::nan(""), HUGE_VAL}) {
    double s = 7.0, c = 7.0;
    EXPECT_FALSE(math::sin_cos_quadrant(a, s, c)) << a;
    EXPECT_EQ(s, 7.0);
    EXPECT_EQ(c, 7.0);
  }
}

// Spots on the arc from the engine's sin and cos are the library's spots: random spots over
// every distance and angle a shot can have, and spots aimed at the twentieths (where a tenth
// turns) and at the floor's edges, both sides of the basket.
TEST(ShotBaseChances, SpotsOnTheArcAreTheLibrarys) {
  using shot_spot_detail::spot_on_arc;
  struct Spot {
    double r, theta, side;
  };
  std::vector<Spot> spots;
  Rng rng = rng_from_seed(mix_key({0x5b07, 2}));
  for (int i = 0; i < 400000; ++i)
    spots.push_back({0.5 + 45.5 * rng.uniform(), 90.0 * rng.uniform(), rng.uniform() < 0.5 ? -1.0 : 1.0});
  for (double theta : {0.0, 5.0, 30.0, 45.0, 68.0, 85.0, 89.9, 90.0})
    for (int k = 10; k <= 990; k += 7) {
      // r that puts x (or y, at 0 degrees) on the twentieth k / 20, give or take its last bits
      const double rad = theta * std::numbers::pi / 180.0;
      const double target = static_cast<double>(k) / 20.0;
      for (double side : {-1.0, 1.0}) {
        if (std::sin(rad) > 0.01) spots.push_back({(target - 25.0) / (side * std::sin(rad)), theta, side});
        if (std::cos(rad) > 0.01) spots.push_back({(target - 5.25) / std::cos(rad), theta, side});
      }
    }
  std::size_t differing = 0;
  for (const Spot& p : spots)
    if (spot_on_arc(p.r, p.theta, p.side) != spot_on_arc(p.r, p.theta, p.side, true)) ++differing;
  EXPECT_EQ(differing, 0U) << "of " << spots.size();
}

}  // namespace
}  // namespace quill
