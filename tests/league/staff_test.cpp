/*
 * Checks how one rating turns into three staff allowances, running all three functions over a
 * single table that starts below zero and ends above 100.
 */
#include "engine/league/staff.hpp"

#include <gtest/gtest.h>

namespace quill {
namespace {

// Ratings of -5 and 0 still expect 1 everywhere, so no program is left without an allowance.
TEST(StaffAllowances, FromTheThreeRatings) {
  struct Case {
    std::int64_t rating;
    std::int32_t pitches, scouts, picks;
  } cases[] = {
      {-5, 1, 1, 1},
      {0, 1, 1, 1},
      {33, 1, 1, 2},   // 3993 / 4096 = 0; 1353 / 2048 = 0; 33 / 25 = 1
      {34, 2, 1, 2},   // 4114 / 4096 = 1
      {50, 2, 2, 3},   // 6050 / 4096 = 1; 2050 / 2048 = 1; 50 / 25 = 2
      {100, 3, 3, 5},  // 12100 / 4096 = 2; 4100 / 2048 = 2
      {150, 3, 3, 7},  // recruiting and scouting count at most 100; development is not capped
  };
  for (const auto& c : cases) {
    EXPECT_EQ(staff_pitches(c.rating), c.pitches) << c.rating;
    EXPECT_EQ(staff_scouts(c.rating), c.scouts) << c.rating;
    EXPECT_EQ(staff_picks(c.rating), c.picks) << c.rating;
  }
}

}  // namespace
}  // namespace quill
