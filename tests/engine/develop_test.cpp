#include "engine/develop.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "common/panic.hpp"

namespace quill {
namespace {

const GrowthParams kParams{};

std::array<std::int32_t, kRatingCount> all(std::int32_t v) {
  std::array<std::int32_t, kRatingCount> r{};
  r.fill(v);
  return r;
}

// A generator whose next two uniforms are u1 and u2 as the step draws them.
std::pair<double, double> peek_two(Rng rng) { return {rng.uniform(), rng.uniform()}; }

TEST(Develop, ParamsCarryTheFixedValues) {
  EXPECT_EQ(kParams.roll_spread, 0.5);
  EXPECT_EQ(kParams.profile_base, 5.0);
  EXPECT_EQ(kParams.trial_step, 2.5);
  EXPECT_EQ(kParams.ceiling, 65.0);
  EXPECT_EQ(kParams.taper, 0.2);
}

TEST(Develop, GrowRatingThroughCeilingAndTaper) {
  const struct {
    std::int32_t old;
    double budget;
    std::int32_t want;
  } cases[] = {
      {800, 1e9, 800},   // at the top nothing grows
      {640, 50.0, 685},  // 10 linear to 650, 40 on the curve: 685.11
      {780, 20.0, 784},  // above the taper point: a fifth counts
      {500, 30.0, 530},  // all linear
      {500, 30.4, 530},  // rounds down
      {500, 30.5, 531},  // half rounds away from zero
      {650, 0.0, 650},
      {500, -40.0, 500},        // a negative budget grows nothing
      {500, std::nan(""), 500},  // nor does a budget that is not a number
      {600, 1e12, 800},          // a huge budget stops at 800
      {200, 0.0, 200},
      {150, 0.0, 200},  // never below 200
  };
  for (const auto& c : cases) EXPECT_EQ(grow_rating(c.old, c.budget, kParams), c.want) << c.old << " + " << c.budget;
  // The curve ends at the taper point; the budget past it counts at the taper rate.
  const double to_taper = 150.0 * std::log(150.0 / 30.0);  // from 650
  EXPECT_EQ(grow_rating(650, to_taper, kParams), 770);
  EXPECT_EQ(grow_rating(650, to_taper + 50.0, kParams), 780);
}

TEST(Develop, DrawsTwoUniformsEvenWithoutGrowth) {
  Rng rng = rng_from_seed(mix_key({77, 0xde7e1, 2027, 5}));
  Rng expected = rng;
  expected.next_u32();
  expected.next_u32();
  auto ratings = all(500);
  const auto [u1, u2] = peek_two(rng);
  const GrowthOutcome out = develop_player(ratings, Position::PF, Grade::APlus, 0.0, kParams, rng);
  EXPECT_EQ(rng, expected);
  EXPECT_EQ(ratings, all(500));
  EXPECT_EQ(out.gains, (std::array<std::int32_t, kRatingCount>{}));
  EXPECT_DOUBLE_EQ(out.roll, 1.0 + (u1 + u2 - 1.0) * 0.5);
  EXPECT_EQ(out.ceiling, 0.0);
}

TEST(Develop, PlannedGainByGradeAndRoll) {
  // Low ratings leave the ceiling out of it: the realised overall gain is the plan, rounded.
  Rng rng = rng_from_seed(3);
  for (Grade g : {Grade::APlus, Grade::B, Grade::DMinus}) {
    for (double growth : {1.0, 1.7}) {
      Rng copy = rng;
      const auto [u1, u2] = peek_two(copy);
      const double roll = (u1 + u2 - 1.0) * 0.5;
      const double planned = growth * (12.0 - static_cast<double>(grade_index(g))) * 0.5 * (1.0 + roll);
      auto ratings = all(300);
      const GrowthOutcome out = develop_player(ratings, Position::C, g, growth, kParams, rng);
      EXPECT_GT(out.roll, 0.5);
      EXPECT_LT(out.roll, 1.5);
      // Each rating rounds by at most half a tenth; the weights sum to 100.
      EXPECT_NEAR(out.ceiling, 0.0, 0.0501);
      std::int64_t weighted = 0;
      for (std::size_t i = 0; i < kRatingCount; ++i) {
        EXPECT_EQ(ratings[i], 300 + out.gains[i]);
        EXPECT_GE(out.gains[i], 0);
        weighted += std::int64_t{out.gains[i]} * kPositionWeights[4][i];
      }
      EXPECT_DOUBLE_EQ(out.ceiling, static_cast<double>(weighted) / 1000.0 - planned);
    }
  }
}

TEST(Develop, SpreadFollowsTheProfile) {
  // An A+ centre with growth 2 plans 12 points or so; the budget of a rating is proportional
  // to 5 + its weight, so off_rebound (13) gains most and mid_range (1) least.
  Rng rng = rng_from_seed(11);
  auto ratings = all(400);
  const GrowthOutcome out = develop_player(ratings, Position::C, Grade::APlus, 2.0, kParams, rng);
  EXPECT_GT(out.gains[rating::off_rebound], out.gains[rating::three]);
  EXPECT_GT(out.gains[rating::three], out.gains[rating::mid_range]);
  EXPECT_EQ(out.gains[rating::off_rebound], out.gains[rating::def_rebound]);
}

TEST(Develop, CeilingHoldsBackStars) {
  Rng rng = rng_from_seed(12);
  auto ratings = all(790);
  ratings[rating::stamina] = 800;
  const GrowthOutcome out = develop_player(ratings, Position::SG, Grade::APlus, 3.0, kParams, rng);
  EXPECT_EQ(out.gains[rating::stamina], 0);
  EXPECT_LT(out.ceiling, -5.0);
  for (auto v : ratings) EXPECT_LE(v, 800);
}

TEST(Develop, SameKeySameGrowth) {
  auto a = all(450), b = all(450);
  Rng ra = rng_from_seed(mix_key({1, 2, 3})), rb = rng_from_seed(mix_key({1, 2, 3}));
  EXPECT_EQ(develop_player(a, Position::SF, Grade::BPlus, 1.2, kParams, ra),
            develop_player(b, Position::SF, Grade::BPlus, 1.2, kParams, rb));
  EXPECT_EQ(a, b);
}

TEST(Develop, WantsFourteenRatings) {
  std::vector<std::int32_t> thirteen(13, 500);
  Rng rng = rng_from_seed(1);
  try {
    develop_player(thirteen, Position::PG, Grade::C, 1.0, kParams, rng);
    FAIL();
  } catch (const Panic& p) {
    EXPECT_STREQ(p.what(), "wrong rating set for PG");
  }
}

}  // namespace
}  // namespace quill
