#include "engine/league/training.hpp"

#include <gtest/gtest.h>

#include "engine/league/facility_rows.hpp"

namespace quill {
namespace {

TEST(Training, RollIsSeeded) {
  EXPECT_EQ(training_roll(1, 2030, 5, 0), 1.0802139937877655);
  // The same inputs roll the same; every input moves the roll.
  EXPECT_EQ(training_roll(1, 2030, 5, 0), training_roll(1, 2030, 5, 0));
  EXPECT_NE(training_roll(2, 2030, 5, 0), training_roll(1, 2030, 5, 0));
  EXPECT_NE(training_roll(1, 2031, 5, 0), training_roll(1, 2030, 5, 0));
  EXPECT_NE(training_roll(1, 2030, 6, 0), training_roll(1, 2030, 5, 0));
  EXPECT_NE(training_roll(1, 2030, 5, 1), training_roll(1, 2030, 5, 0));
  for (std::int64_t p = 0; p < 200; ++p) {
    const double r = training_roll(42, 2027, p, static_cast<std::size_t>(p % 14));
    EXPECT_GE(r, 0.5);
    EXPECT_LT(r, 1.5);
  }
}

TEST(Training, GrowthByPotentialAndFacility) {
  struct Case { Grade potential; double multiplier; std::int64_t level; double want; } cases[] = {
      {Grade::C, 1.0, 2, 25.0},       {Grade::APlus, 1.0, 2, 42.5}, {Grade::DMinus, 1.0, 2, 15.0},
      {Grade::C, 1.0, 5, 2.5 * 1.24 * 10}, {Grade::C, 1.0, 0, 2.5 * 0.84 * 10}, {Grade::C, 1.0, 9, 2.5 * 1.24 * 10}};
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(training_growth(1.0, c.potential, c.multiplier, c.level), c.want) << grade_name(c.potential);
  }
  EXPECT_EQ(training_growth(-1.0, Grade::C, 1.0, 2), 0.0);
}

TEST(Training, TrainedRatingAndGain) {
  // Potential C, multiplier 1, level 2, roll 1: 25 tenths; A+ gives 42.5, D- 15.
  struct Case { std::int32_t before; double growth; std::int32_t after, gain; } cases[] = {
      {500, 25.0, 525, 3}, {640, 25.0, 664, 2}, {700, 25.0, 715, 2}, {780, 25.0, 785, 1},
      {800, 25.0, 800, 0}, {500, 42.5, 543, 4}, {500, 15.0, 515, 2}, {200, 0.0, 200, 0}};
  for (const auto& c : cases) {
    const std::int32_t after = trained_rating(c.before, c.growth);
    EXPECT_EQ(after, c.after) << c.before << " + " << c.growth;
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

TEST(Training, AgePenalty) {
  struct Case { std::int64_t level, age, effective; } cases[] = {
      {3, 14, 3}, {3, 15, 2}, {2, 24, 1}, {2, 25, 0}, {1, 30, 0}, {5, 0, 5}};
  for (const auto& c : cases) EXPECT_EQ(effective_facility_level(c.level, c.age), c.effective) << c.level << " " << c.age;
}

}  // namespace
}  // namespace quill
