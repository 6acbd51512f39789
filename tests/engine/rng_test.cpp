#include "engine/rng.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <climits>
#include <limits>
#include <vector>

#include "common/panic.hpp"
#include "engine/geo.hpp"

namespace quill {
namespace {

TEST(Rng, SplitMixAndMixKeyVectors) {
  EXPECT_EQ(splitmix_step(0), 0xe220a8397b1dcdafULL);
  EXPECT_EQ(mix_key({0}), 0x6e789e6aa1b965f4ULL);
  EXPECT_EQ(mix_key({1, 2}), 0x848a139037105040ULL);
  EXPECT_NE(mix_key({1, 2}), mix_key({2, 1}));
  // The finaliser is the step without the golden gamma.
  EXPECT_EQ(finish_key(kGoldenGamma), splitmix_step(0));
}

TEST(Rng, SeedingAndFirstOutputs) {
  Rng r = rng_from_seed(0);
  EXPECT_EQ(r.state, 0xfc29a8339d43cbe2ULL);
  EXPECT_EQ(r.next_u32(), 0x0a65ce7dU);
  EXPECT_EQ(r.next_u32(), 0x97a1773eU);
  EXPECT_EQ(r.next_u32(), 0xc03f123aU);
  Rng u = rng_from_seed(0);
  EXPECT_DOUBLE_EQ(u.uniform(), 0.04061591625213623);
  EXPECT_DOUBLE_EQ(u.uniform(), 0.5923075079917908);
}

TEST(Rng, ReferenceOutputFunction) {
  // The published reference seeding: initial state 42, stream 54.
  Rng r;
  r.inc = (54ULL << 1) | 1ULL;
  r.state = 0;
  r.next_u32();
  r.state += 42;
  r.next_u32();
  const std::vector<std::uint32_t> want = {0xa15c02b7, 0x7b47f409, 0xba1d3330, 0x83d2f293, 0xbfa4784b, 0xcbed606e};
  for (auto w : want) EXPECT_EQ(r.next_u32(), w);
}

TEST(Rng, StepCounts) {
  auto steps = [](auto draw) {
    Rng a = rng_from_seed(7), b = rng_from_seed(7);
    draw(a);
    int n = 0;
    while (b != a && n < 100) {
      b.next_u32();
      ++n;
    }
    return n;
  };
  EXPECT_EQ(steps([](Rng& r) { r.uniform(); }), 1);
  EXPECT_EQ(steps([](Rng& r) { r.next_u64(); }), 2);
  EXPECT_EQ(steps([](Rng& r) { EXPECT_EQ(r.range(3, 3), 3); }), 2);
  EXPECT_EQ(steps([](Rng& r) { r.normal(); }), 12);
  EXPECT_EQ(steps([](Rng& r) { std::vector<double> w = {1.0, 2.0}; r.pick_weighted(w); }), 1);
  EXPECT_EQ(steps([](Rng& r) { std::vector<std::uint64_t> v = {5}; r.shuffle(v); }), 0);
}

TEST(Rng, DrawsStayInBounds) {
  Rng r = rng_from_seed(mix_key({12345, 0x9a3e0000, 17}));
  for (int i = 0; i < 10000; ++i) {
    const auto x = r.range(-3, 9);
    ASSERT_GE(x, -3);
    ASSERT_LE(x, 9);
    const double u = r.uniform();
    ASSERT_GE(u, 0.0);
    ASSERT_LT(u, 1.0);
    const double n = r.normal();
    ASSERT_GE(n, -6.0);
    ASSERT_LT(n, 6.0);
  }
}

TEST(Rng, PickWeighted) {
  Rng r = rng_from_seed(99);
  const std::vector<double> w = {0.0, 2.0, 0.0};
  for (int i = 0; i < 200; ++i) EXPECT_EQ(r.pick_weighted(w), 1u);
  // [1, 1]: index 0 exactly when the draw is below half way.
  for (int i = 0; i < 200; ++i) {
    Rng peek = r;
    const double u = peek.uniform();
    const std::vector<double> even = {1.0, 1.0};
    EXPECT_EQ(r.pick_weighted(even), u * 2.0 < 1.0 ? 0u : 1u);
  }
}

// The pick marks every stopping point at once, two entries at a time; it must stop where the
// plain walk stops, on lists of every length either side of the 32 it marks at once, odd and
// even, with zeros, negative entries, ties and totals that overflow, whichever entry of a pair
// or the odd one at the end stops it.
TEST(Rng, PickWeightedStopsWhereTheWalkStops) {
  const auto walk = [](Rng& r, const std::vector<double>& w) -> std::size_t {
    double total = 0.0;
    for (double x : w) total += x;
    double d = r.uniform() * total;
    for (std::size_t i = 0; i < w.size(); ++i) {
      if (w[i] > d) return i;
      d -= w[i];
    }
    for (std::size_t i = w.size(); i-- > 0;)
      if (w[i] > 0.0) return i;
    return w.size() - 1;
  };
  const double big = std::numeric_limits<double>::max();
  std::vector<std::vector<double>> lists = {{1.0}, {0.3, 0.7}, {0.0, 0.0, 5.0}, {2.0, -1.0, 3.0, 0.5},
                                            {1e-300, 1.0, 1e300}, {big, big, 0.0}, {0.1, 0.2, 0.3, 0.4, 0.0},
                                            {0.0, 3.0, 0.0, 0.0, 1.0}, {-2.0, 1.0, 4.0, -1.0, 2.0},
                                            {big, big, big, big, 1.0}, {1.0, 1.0, 1.0, 1.0, 1.0, 1.0}};
  for (std::size_t n : {31, 32, 33, 40}) {
    std::vector<double> w(n);
    for (std::size_t i = 0; i < n; ++i) w[i] = static_cast<double>((i * 7) % 5);
    lists.push_back(w);
  }
  for (const auto& w : lists) {
    Rng a = rng_from_seed(w.size());
    Rng b = a;
    for (int i = 0; i < 2000; ++i) ASSERT_EQ(a.pick_weighted(w), walk(b, w)) << "list of " << w.size();
  }
}

TEST(Rng, CallerErrors) {
  Rng r = rng_from_seed(1);
  try {
    r.range(5, 4);
    FAIL();
  } catch (const Panic& p) {
    EXPECT_STREQ(p.what(), "empty range 5..=4");
  }
  const std::vector<std::vector<double>> bad = {std::vector<double>{}, std::vector<double>{0.0, 0.0}, std::vector<double>{std::nan("")}};
  for (const auto& w : bad) {
    try {
      r.pick_weighted(w);
      FAIL();
    } catch (const Panic& p) {
      EXPECT_STREQ(p.what(), "no weight to draw from");
    }
  }
}

TEST(Rng, ShuffleIsAPermutationAndRepeats) {
  std::vector<std::uint64_t> a = {1, 2, 3, 4, 5, 6, 7, 8}, b = a;
  Rng r1 = rng_from_seed(5), r2 = rng_from_seed(5);
  r1.shuffle(a);
  r2.shuffle(b);
  EXPECT_EQ(a, b);
  std::vector<std::uint64_t> sorted = a;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<std::uint64_t>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(Rng, StreamsByKey) {
  Rng a = rng_from_seed(mix_key({42, 0x9a3e0000, 7}));
  Rng b = rng_from_seed(mix_key({42, 0x9a3e0000, 7}));
  Rng c = rng_from_seed(mix_key({42, 0x9a3e0000, 8}));
  int same_as_c = 0;
  for (int i = 0; i < 64; ++i) {
    const std::uint32_t x = a.next_u32();
    EXPECT_EQ(x, b.next_u32());
    if (x == c.next_u32()) ++same_as_c;
  }
  EXPECT_LT(same_as_c, 2);
}

TEST(Rng, WideRangesAndEmptyShuffles) {
  // The full 32-bit span is 2^32 values: no overflow in the width.
  Rng r = rng_from_seed(8);
  bool negative = false, positive = false;
  for (int i = 0; i < 200; ++i) {
    const auto x = r.range(INT32_MIN, INT32_MAX);
    negative |= x < 0;
    positive |= x > 0;
  }
  EXPECT_TRUE(negative && positive);
  Rng before = r;
  std::vector<std::int64_t> none;
  r.shuffle(none);
  EXPECT_EQ(r, before);
}

TEST(Rng, PickWeightedFallsBackToTheLastPositiveWeight) {
  // An infinite total carries the walk past the end; the answer is the last positive weight,
  // never the zero after it.
  const double big = std::numeric_limits<double>::max();
  const std::vector<double> w = {big, big, 0.0};
  Rng r = rng_from_seed(4);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(r.pick_weighted(w), 1u);
}

// A jump lands where the steps one by one land, and the distance measured back is the jump,
// for jumps of every size class (0, one step, a run's worth, past 2^32, from any state).
TEST(Rng, JumpsAndDistances) {
  for (const std::uint64_t seed : {0ULL, 5ULL, 0xfedcba9876543210ULL}) {
    const Rng start = rng_from_seed(seed);
    Rng walked = start;
    for (std::uint64_t steps = 0; steps <= 3000; ++steps) {
      if (steps % 7 == 0 || steps < 3) {
        EXPECT_EQ(advanced(start, steps), walked) << steps;
        EXPECT_EQ(steps_between(start, walked), steps);
      }
      walked.next_u32();
    }
    for (const std::uint64_t far : {0x1'0000'0001ULL, 0x8000'0000'0000'0000ULL, ~0ULL}) {
      const Rng there = advanced(start, far);
      EXPECT_EQ(steps_between(start, there), far);
      EXPECT_EQ(advanced(there, 0 - far), start);
    }
  }
  Rng other = rng_from_seed(1);
  other.inc = 3;
  EXPECT_THROW(steps_between(rng_from_seed(1), advanced(other, 9)), Panic);
}

TEST(Geo, DistanceMiles) {
  EXPECT_DOUBLE_EQ(distance_miles(40.0, -90.0, 40.0, -90.0), 0.0);
  EXPECT_NEAR(distance_miles(0, 0, 0, 1), 69.09, 0.01);
  EXPECT_DOUBLE_EQ(distance_miles(30, -97, 42, -71), distance_miles(42, -71, 30, -97));
}

// The haversine steps exactly as written, each operation rounded once: degrees times the
// constant, a = sin^2(dlat / 2) + cos(lat1) x cos(lat2) x sin^2(dlon / 2), asin(sqrt(a)) x 7917.6.
TEST(Geo, DistanceMilesFollowsTheWrittenSteps) {
  const struct {
    double lat1, lon1, lat2, lon2;
  } cases[] = {
      {41.878, -87.63, 40.7128, -74.006}, {30.2672, -97.7431, 42.3601, -71.0589}, {47.6062, -122.3321, 25.7617, -80.1918},
      {35.0, -90.0, 35.0, -89.0},         {64.8378, -147.7164, 21.3069, -157.8583}, {39.7392, -104.9903, 39.7392, -104.99},
      {44.9778, -93.265, 29.7604, -95.3698}, {33.749, -84.388, 36.1627, -86.7816},
      // Pairs where ((cos x cos) x sin) x sin, or differences taken in degrees, would end in
      // another last digit.
      {32.0534, -80.4101, 45.9464, -122.437}, {38.1623, -124.3355, 34.965, -91.362},
      {46.6866, -84.7651, 47.1725, -72.9991}, {26.316, -117.6419, 27.991, -121.0318},
  };
  constexpr double kRad = 0.017453292519943295;
  for (const auto& c : cases) {
    const double p1 = c.lat1 * kRad, p2 = c.lat2 * kRad;
    // Converted first, then subtracted: (lat2 - lat1) x k would differ in the last bits.
    const double s1 = std::sin((p2 - p1) / 2.0), s2 = std::sin((c.lon2 * kRad - c.lon1 * kRad) / 2.0);
    const double sin2_lat = s1 * s1, sin2_lon = s2 * s2;
    const double cosines = std::cos(p1) * std::cos(p2);
    const double a = sin2_lat + cosines * sin2_lon;
    EXPECT_EQ(distance_miles(c.lat1, c.lon1, c.lat2, c.lon2), std::asin(std::sqrt(a)) * 7917.6)
        << c.lat1 << "," << c.lon1 << " to " << c.lat2 << "," << c.lon2;
  }
}

}  // namespace
}  // namespace quill
