// Weighted draws over names and hometown pools: step counts, pool choice and local weights.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/geo.hpp"
#include "engine/world/draws.hpp"

namespace quill {
namespace {

// Three places: Austin and Dallas carry weight, the zero-weight one in between never draws.
const std::string kPlaces =
    "city,state,lat,lon,weight,geoid,population\r\n"
    "Austin,TX,30.2672,-97.7431,3,4800001,900000\r\n"
    "Nowhere,TX,31.0,-98.0,0,4800002,10\r\n"
    "Dallas,TX,32.7767,-96.7970,1,4800003,1300000\r\n"
    "Boston,MA,42.3601,-71.0589,0,2500001,650000\r\n";
const std::string kNames = "Ann,1\r\nZero,0\r\nBo,3\r\n";

WorldTables small_tables() { return make_world_tables(kPlaces, kNames, kNames, kNames); }

Rng advanced(Rng rng, int steps) {
  for (int i = 0; i < steps; ++i) rng.next_u32();
  return rng;
}

TEST(PickName, OneStepAndNeverAZeroCount) {
  const WorldTables t = small_tables();
  for (std::uint64_t seed = 0; seed < 2000; ++seed) {
    Rng rng = rng_from_seed(seed);
    const Rng start = rng;
    const std::string_view name = pick_name(t.surnames, rng);
    ASSERT_NE(name, "Zero");
    ASSERT_EQ(rng, advanced(start, 1));
  }
}

TEST(PickName, DrawFollowsTheUniform) {
  const WorldTables t = small_tables();
  for (std::uint64_t seed = 0; seed < 200; ++seed) {
    Rng rng = rng_from_seed(seed);
    Rng probe = rng;
    const double x = probe.uniform() * 4.0;
    EXPECT_EQ(pick_name(t.surnames, rng), x < 1.0 ? "Ann" : "Bo");
  }
}

TEST(PickHometown, TwoStepsWhicheverPool) {
  const WorldTables t = small_tables();
  // A local pool that only Boston can come from (weights of the list are used as they are).
  HometownPool boston;
  boston.cumulative = {0, 0, 0, 1};
  boston.last_positive = 3;
  int local = 0;
  for (std::uint64_t seed = 0; seed < 1000; ++seed) {
    Rng rng = rng_from_seed(seed);
    const Rng start = rng;
    Rng probe = rng;
    const bool from_local = probe.uniform() < 0.6;
    const City& c = pick_hometown(t, boston, rng);
    ASSERT_EQ(rng, advanced(start, 2));
    ASSERT_NE(c.city, "Nowhere");
    ASSERT_EQ(c.city == "Boston", from_local);
    local += from_local ? 1 : 0;
  }
  EXPECT_NEAR(local, 600, 60);
}

TEST(LocalPool, WeightsFallWithDistance) {
  const WorldTables t = small_tables();
  const double lat = 30.2672, lon = -97.7431;  // at Austin
  const HometownPool pool = local_hometown_pool(t.cities, lat, lon);
  ASSERT_EQ(pool.cumulative.size(), 4u);
  const double dallas = 1.0 * std::exp(-distance_miles(lat, lon, 32.7767, -96.7970) / 300.0);
  EXPECT_DOUBLE_EQ(pool.cumulative[0], 3.0);
  EXPECT_DOUBLE_EQ(pool.cumulative[1], 3.0);
  EXPECT_DOUBLE_EQ(pool.cumulative[2], 3.0 + dallas);
  EXPECT_DOUBLE_EQ(pool.cumulative[3], 3.0 + dallas);
  EXPECT_EQ(pool.last_positive, 2u);
  EXPECT_NEAR(dallas, std::exp(-182.0 / 300.0), 0.01);  // about 182 miles apart
}

TEST(LocalPool, FarFromEveryPlaceStillDraws) {
  const WorldTables t = small_tables();
  // The far side of the earth shrinks every weight but none to zero.
  const HometownPool pool = local_hometown_pool(t.cities, -30.0, 82.0);
  EXPECT_GT(pool.cumulative.back(), 0.0);
  EXPECT_EQ(pool.last_positive, 2u);
}

TEST(Distance, KnownValues) {
  EXPECT_EQ(distance_miles(35.0, -90.0, 35.0, -90.0), 0.0);
  EXPECT_NEAR(distance_miles(0.0, 0.0, 0.0, 1.0), 69.09, 0.01);
}

}  // namespace
}  // namespace quill
