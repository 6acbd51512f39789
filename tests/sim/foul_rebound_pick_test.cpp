// The five-way weighted choice of fouls, turnovers and rebounds must be the generator's own
// walk to the slot, with the same single draw: a slot that differs in one case in a million
// would change stored games.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "common/panic.hpp"
#include "engine/rng.hpp"
#include "engine/sim/sequence.hpp"

namespace quill {
namespace {

using Weights = std::array<double, kSlots>;

// Both choices from generators in the same state; they must agree and leave the same state.
void expect_same_choice(const Weights& w, std::uint64_t seed, const std::string& what) {
  Rng walked = rng_from_seed(seed), masked = rng_from_seed(seed);
  const std::size_t expected = walked.pick_weighted(w);
  EXPECT_EQ(pick_of_five(masked, w), expected) << what << " seed " << seed;
  EXPECT_EQ(masked, walked) << what << " seed " << seed;
}

TEST(PickOfFive, ChoosesAsTheWalkDoesOnShapedWeights) {
  const double tiny = std::numeric_limits<double>::denorm_min();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* name;
    Weights w;
  } cases[] = {
      {"even", {1.0, 1.0, 1.0, 1.0, 1.0}},
      {"usage-like", {1.9 * 1.15 * 2.4, 0.6 * 0.75 * 0.8, 1.35, 0.9 * 1.7, 0.6 * 0.3}},
      {"only the first", {1.0, 0.0, 0.0, 0.0, 0.0}},
      {"only the last", {0.0, 0.0, 0.0, 0.0, 3.0}},
      {"only the middle", {0.0, 0.0, 0.5, 0.0, 0.0}},
      {"zeros at both ends", {0.0, 2.0, 1.0, 3.0, 0.0}},
      {"one huge", {1e300, 1.0, 1.0, 1.0, 1.0}},
      {"huge last", {1.0, 1.0, 1.0, 1.0, 1e300}},
      {"far apart scales", {1e-300, 1.0, 1e-300, 1e16, 1e-16}},
      {"subnormal among zeros", {0.0, tiny, 0.0, tiny, 0.0}},
      {"negative entries", {-1.0, 2.0, -0.5, 1.0, 0.25}},
      {"negative zero", {-0.0, 1.0, -0.0, 0.0, 1.0}},
      {"infinite", {1.0, 1.0, inf, 1.0, 1.0}},
  };
  for (const Case& c : cases)
    for (std::uint64_t seed = 0; seed < 400; ++seed) expect_same_choice(c.w, seed, c.name);
}

// When the walk runs past the last weight without a choice, the last weight that can be drawn
// is taken. An infinite weight makes the remainders infinite, then not a number, so that no
// comparison holds and the walk runs out.
TEST(PickOfFive, TakesTheLastDrawableWeightWhenTheWalkRunsOut) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* name;
    Weights w;
    std::size_t expected;
  } cases[] = {
      {"infinite in the middle", {1.0, 1.0, inf, 1.0, 1.0}, 4},
      {"infinite, last zero", {1.0, inf, 1.0, 1.0, 0.0}, 3},
      {"infinite first, rest zero", {inf, 0.0, 0.0, 0.0, 0.0}, 0},
      {"infinite, negative last", {0.0, inf, 0.0, 0.0, -1.0}, 1},
  };
  for (const Case& c : cases)
    for (std::uint64_t seed = 0; seed < 50; ++seed) {
      Rng rng = rng_from_seed(seed);
      EXPECT_EQ(pick_of_five(rng, c.w), c.expected) << c.name << " seed " << seed;
      expect_same_choice(c.w, seed, c.name);
    }
}

TEST(PickOfFive, ChoosesAsTheWalkDoesOnRandomWeights) {
  Rng make = rng_from_seed(99);
  for (int n = 0; n < 20000; ++n) {
    Weights w;
    for (double& v : w) {
      // Mostly game-like weights, some zeros and some wide exponents.
      const double u = make.uniform();
      v = u < 0.1 ? 0.0 : std::exp(40.0 * (make.uniform() - 0.5)) * (u < 0.2 ? 1e-9 : 1.0);
    }
    expect_same_choice(w, static_cast<std::uint64_t>(n), "random " + std::to_string(n));
  }
}

TEST(PickOfFive, RefusesWhenNoWeightCanBeDrawn) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Weights cases[] = {{0.0, 0.0, 0.0, 0.0, 0.0}, {-1.0, 0.5, 0.0, 0.0, 0.0}, {nan, 1.0, 1.0, 1.0, 1.0}};
  for (const Weights& w : cases) {
    Rng rng = rng_from_seed(1);
    try {
      (void)pick_of_five(rng, w);
      FAIL() << "no refusal";
    } catch (const Panic& p) {
      EXPECT_STREQ(p.what(), "no weight to draw from");
    }
    EXPECT_EQ(rng, rng_from_seed(1)) << "a refusal draws nothing";
  }
}

}  // namespace
}  // namespace quill
