/*
 * Pins down player training, from the seeded roll through growth in tenths of a rating point to
 * the new rating and its whole points. Facilities enter by level, which age can lower. The choice
 * tests hand a seeded Rng to the picker and compare its state afterwards, so the number of draws
 * is fixed along with the picks.
 */
#include "engine/league/training.hpp"

#include <gtest/gtest.h>

#include "engine/league/evaluation.hpp"
#include "engine/league/facility_rows.hpp"

namespace quill {
namespace {

// The exact value ties the roll to its present seeding and generator, so a change to either shows
// up here even if the range still holds.
TEST(Training, RollIsSeeded) {
  EXPECT_EQ(training_roll(1, 2030, 5, 0), 1.0802139937877655);
  // The same inputs roll the same; every input moves the roll.
  EXPECT_EQ(training_roll(1, 2030, 5, 0), training_roll(1, 2030, 5, 0));
  EXPECT_NE(training_roll(2, 2030, 5, 0), training_roll(1, 2030, 5, 0));
  EXPECT_NE(training_roll(1, 2031, 5, 0), training_roll(1, 2030, 5, 0));
  EXPECT_NE(training_roll(1, 2030, 6, 0), training_roll(1, 2030, 5, 0));
  EXPECT_NE(training_roll(1, 2030, 5, 1), training_roll(1, 2030, 5, 0));
  // The range is half open: 0.5 can occur, 1.5 cannot.
  for (std::int64_t p = 0; p < 200; ++p) {
    const double r = training_roll(42, 2027, p, static_cast<std::size_t>(p % 14));
    EXPECT_GE(r, 0.5);
    EXPECT_LT(r, 1.5);
  }
}

// Each facility level away from 2 moves growth by 8 %, with levels above 5 counting as 5: level 5
// gives 1.24, level 0 gives 0.84 and level 9 gives 1.24 again.
TEST(Training, GrowthByPotentialAndFacility) {
  struct Case { Grade potential; double multiplier; std::int64_t level; double want; } cases[] = {
      {Grade::C, 1.0, 2, 25.0},       {Grade::APlus, 1.0, 2, 42.5}, {Grade::DMinus, 1.0, 2, 15.0},
      {Grade::C, 1.0, 5, 2.5 * 1.24 * 10}, {Grade::C, 1.0, 0, 2.5 * 0.84 * 10}, {Grade::C, 1.0, 9, 2.5 * 1.24 * 10}};
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(training_growth(1.0, c.potential, c.multiplier, c.level), c.want) << grade_name(c.potential);
  }
  // A negative roll gives exactly zero growth, so training cannot lower a rating.
  EXPECT_EQ(training_growth(-1.0, Grade::C, 1.0, 2), 0.0);
}

// Growth fades as a rating nears 800: the same 25 tenths add 24 at 640, 15 at 700, 5 at 780 and
// none at 800.
TEST(Training, TrainedRatingAndGain) {
  // Potential C, multiplier 1, level 2, roll 1: 25 tenths; A+ gives 42.5, D- 15.
  struct Case { std::int32_t before; double growth; std::int32_t after, gain; } cases[] = {
      {500, 25.0, 525, 3}, {640, 25.0, 664, 2}, {700, 25.0, 715, 2}, {780, 25.0, 785, 1},
      {800, 25.0, 800, 0}, {500, 42.5, 543, 4}, {500, 15.0, 515, 2}, {200, 0.0, 200, 0}};
  for (const auto& c : cases) {
    const std::int32_t after = trained_rating(c.before, c.growth);
    EXPECT_EQ(after, c.after) << c.before << " + " << c.growth;
    // The gain is the difference of two rounded values, not the rounded growth: 500 to 525 goes
    // from 50 to 53, since halves round up, and so gains 3.
    EXPECT_EQ(rating_points(after) - rating_points(c.before), c.gain) << c.before << " + " << c.growth;
  }
}

TEST(Training, LabelsAndFacilities) {
  EXPECT_EQ(rating_label(2), "Mid-Range");
  EXPECT_EQ(rating_label(13), "Stamina");
  EXPECT_EQ(rating_label(14), std::nullopt);
  EXPECT_FALSE(served_by_performance(7));
  EXPECT_TRUE(served_by_performance(8));
  EXPECT_EQ(rating_points(645), 65);
  EXPECT_EQ(rating_points(644), 64);
}

// One level is lost from age 15 and a second from age 25, stopping at 0: level 1 at age 30 gives
// 0, not -1.
TEST(Training, AgePenalty) {
  struct Case { std::int64_t level, age, effective; } cases[] = {
      {3, 14, 3}, {3, 15, 2}, {2, 24, 1}, {2, 25, 0}, {1, 30, 0}, {5, 0, 5}};
  for (const auto& c : cases) EXPECT_EQ(effective_facility_level(c.level, c.age), c.effective) << c.level << " " << c.age;
}

// With all ratings equal, one number sets a player's overall, and the tests can order players by
// it whatever their positions.
TrainingCandidate flat_player(std::int64_t id, Position position, std::int32_t tenths) {
  TrainingCandidate p{id, position, {}};
  p.ratings.fill(tenths);
  return p;
}

TEST(TrainingChoice, TheBestTrainOnceEach) {
  // six players, the allowance five: the five best by overall, best first, ties in the order given
  std::vector<TrainingCandidate> players = {flat_player(1, Position::PG, 500), flat_player(2, Position::C, 600),
                                            flat_player(3, Position::SF, 400), flat_player(4, Position::PF, 600),
                                            flat_player(5, Position::SG, 550), flat_player(6, Position::PG, 450)};
  Rng rng = rng_from_seed(7);
  const auto picks = choose_training_picks(players, 5, GrowthParams{}, rng);
  ASSERT_EQ(picks.size(), 5u);
  // Players 2 and 4 tie at 600 and keep their given order; player 3, at 400, is the one left out.
  const std::int64_t order[] = {2, 4, 5, 1, 6};
  for (std::size_t i = 0; i < picks.size(); ++i) EXPECT_EQ(picks[i].player_id, order[i]) << i;
  // one uniform a pick
  Rng replay = rng_from_seed(7);
  for (int i = 0; i < 5; ++i) replay.uniform();
  // Comparing the generators catches an extra or missing draw, which would shift everything drawn
  // later from the same stream.
  EXPECT_EQ(rng, replay);
  // the same stream gives the same picks; an allowance past the roster gives everyone one
  Rng again = rng_from_seed(7);
  EXPECT_EQ(choose_training_picks(players, 5, GrowthParams{}, again), picks);
  Rng wide = rng_from_seed(7);
  EXPECT_EQ(choose_training_picks(players, 40, GrowthParams{}, wide).size(), 6u);
  Rng none = rng_from_seed(7);
  EXPECT_TRUE(choose_training_picks(players, 0, GrowthParams{}, none).empty());
}

TEST(TrainingChoice, OnlyWhatCanGrowIsDrawn) {
  // every rating at the top but one: that one is always drawn
  for (std::uint64_t seed = 0; seed < 50; ++seed) {
    // A rating of 800 has no growth left, so passing at 640 is the sole candidate and the seed
    // must not matter.
    TrainingCandidate p = flat_player(1, Position::SF, 800);
    p.ratings[rating::passing] = 640;
    Rng rng = rng_from_seed(seed);
    const auto picks = choose_training_picks(std::span<const TrainingCandidate>(&p, 1), 1, GrowthParams{}, rng);
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(picks[0].rating, rating::passing) << seed;
  }
  // nothing can grow: the heaviest rating of the position, without a draw
  const TrainingCandidate guard = flat_player(1, Position::PG, 800);
  const TrainingCandidate center = flat_player(2, Position::C, 800);
  Rng rng = rng_from_seed(3);
  // This copy is taken before the calls, so the last check can show that neither fallback pick
  // used the generator.
  const Rng untouched = rng;
  EXPECT_EQ(choose_training_picks(std::span<const TrainingCandidate>(&guard, 1), 1, GrowthParams{}, rng)[0].rating,
            rating::three);
  EXPECT_EQ(choose_training_picks(std::span<const TrainingCandidate>(&center, 1), 1, GrowthParams{}, rng)[0].rating,
            rating::off_rebound);
  EXPECT_EQ(rng, untouched);
}

TEST(GrowthOfAPlayer, FacilitiesMoneyStaffAndMinutes) {
  // a point guard at practice level 3 and performance level 2, multiplier 1.1, 20 % of the minutes
  const double facility = facility_growth_multiplier(Position::PG, 3, 2);
  // Practice carries 0.62 of a point guard's weight and performance 0.38. Level 3 counts 1.08 and
  // level 2 counts 1.0, giving 1.0496; times 1.1 for the multiplier and 1.1 for the minutes, that
  // is 1.270016.
  EXPECT_NEAR(facility, 0.38 * 1.0 + 0.62 * 1.08, 1e-12);
  EXPECT_NEAR(facility * 1.1 * minutes_growth_factor(0.20), 1.270016, 1e-12);
  // The minutes factor climbs from 0.9 at no minutes to 1.1 at a 15 % share and stays there, so 60
  // % earns no more.
  EXPECT_DOUBLE_EQ(minutes_growth_factor(0.0), 0.9);
  EXPECT_DOUBLE_EQ(minutes_growth_factor(0.075), 1.0);
  EXPECT_DOUBLE_EQ(minutes_growth_factor(0.15), 1.1);
  EXPECT_DOUBLE_EQ(minutes_growth_factor(0.6), 1.1);
}

}  // namespace
}  // namespace quill
