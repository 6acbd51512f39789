/*
 * Pins the league's money rules to exact figures: what a budget buys, how a change of allocations
 * adds up, how past reserves are rebuilt from yearly books, and what staff cost. The tables put
 * inputs on both sides of a step and add zero, negative and largest 64-bit amounts. The history
 * test builds its rows through one helper, so it can reason in three totals rather than single
 * fields.
 */
#include "engine/league/budget.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "engine/league/staff.hpp"
#include "engine/ratings.hpp"

namespace quill {
namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

// The effect starts at 20, also for negative amounts, and stops at 80: 3,000,000 still gives 79,
// while 3,001,100 reaches the cap.
TEST(Budget, DevelopmentEffectByAmount) {
  struct Case { std::int64_t dollars; std::int32_t want; } cases[] = {
      {0, 20},        {-5'000'000, 20}, {100'000, 43}, {300'000, 58},        {1'000'000, 74},
      {3'000'000, 79}, {3'001'100, 80}, {kMax, 80},    {1, 20}};
  for (const auto& c : cases) EXPECT_EQ(development_budget_effect(c.dollars), c.want) << c.dollars;
}

// One pitch per full 100,000 up to 10, and one scout per full 150,000 up to 6, so 1,000,000 buys
// 10 and 6.
TEST(Budget, RecruitingBonuses) {
  struct Case { std::int64_t dollars; std::uint32_t pitches, scouts; } cases[] = {
      {0, 0, 0},          {-1, 0, 0},           {99'999, 0, 0},  {100'000, 1, 0},
      {150'000, 1, 1},    {1'000'000, 10, 6},   {5'000'000, 10, 6}, {kMax, 10, 6}};
  for (const auto& c : cases) {
    EXPECT_EQ(bonus_pitches(c.dollars), c.pitches) << c.dollars;
    EXPECT_EQ(bonus_scouts(c.dollars), c.scouts) << c.dollars;
  }
}

// The blend is 0.3 effect plus 0.7 staff, and its distance from 50 is limited to 30 either way.
// For 80 and 20 the blend is 38, giving 0.92. EXPECT_EQ compares doubles exactly, so the order of
// operations matters.
TEST(Budget, DevelopmentMultiplier) {
  struct Case { std::int32_t effect, staff; double want; } cases[] = {
      {50, 50, 1.0}, {80, 80, 1.2}, {20, 20, 0.8}, {80, 20, 1.0 + 0.2 * ((0.3 * 80 + 0.7 * 20 - 50.0) / 30.0)},
      {20, 80, 1.0 + 0.2 * ((0.3 * 20 + 0.7 * 80 - 50.0) / 30.0)}, {0, 0, 0.8}, {100, 100, 1.2}};
  for (const auto& c : cases) EXPECT_EQ(development_multiplier(c.effect, c.staff), c.want) << c.effect << " " << c.staff;
}

TEST(Budget, AllocationDeltaIsCheckedArithmetic) {
  // The first pair is summed, then the second pair is taken away: 550,000 - 500,000.
  EXPECT_EQ(allocation_delta(350'000, 200'000, 300'000, 200'000), 50'000);
  EXPECT_EQ(allocation_delta(100'000, 100'000, 300'000, 200'000), -300'000);
  EXPECT_EQ(allocation_delta(kMax, 1, 0, 0), std::nullopt);
  EXPECT_EQ(allocation_delta(kMax, 0, 0, 0), kMax);
  EXPECT_EQ(allocation_delta(0, 0, kMax, 1), std::nullopt);
  // Here both sums fit and only the subtraction overflows, since taking away -1 adds one to the
  // maximum.
  EXPECT_EQ(allocation_delta(kMax, 0, -1, 0), std::nullopt);
}

// Spreads the three totals over several fields that add up to them again, so a field left out of a
// sum shows as a wrong total.
Budget books(std::int64_t year, std::int64_t income, std::int64_t costs, std::int64_t allocations) {
  Budget b;
  b.year = year;
  b.conference = income - 1;
  b.university = 1;
  b.salaries = costs - 2;
  b.exit_fee = 2;
  b.development = allocations - 3;
  b.recruiting = 2;
  b.projects = 1;
  return b;
}

TEST(Budget, HistoryWalksBackFromTheReserves) {
  // Books of 2030 and 2032 without 2031.
  const std::vector<Budget> rows = {books(2030, 900, 400, 100), books(2032, 1'000, 300, 200)};
  const auto h = budget_history(rows, 5'000);
  ASSERT_EQ(h.size(), 2u);
  EXPECT_EQ(h[1].reserves, 5'000);
  // Undoing 2032 takes its income away and adds its costs and allocations back, which leaves 4,500
  // at the end of 2030.
  EXPECT_EQ(h[0].reserves, 5'000 - 1'000 + 300 + 200);
  EXPECT_EQ(h[0].books, rows[0]);
  const CurrentBooks gap = current_books(rows);
  EXPECT_EQ(gap.current->year, 2032);
  EXPECT_FALSE(gap.previous);

  const std::vector<Budget> next = {books(2031, 1, 1, 3), books(2032, 1, 1, 3)};
  EXPECT_EQ(current_books(next).previous->year, 2031);
  EXPECT_FALSE(current_books(std::vector<Budget>{}).current);
  EXPECT_TRUE(budget_history(std::vector<Budget>{}, 7).empty());

  // Damaged figures saturate instead of wrapping.
  Budget huge = books(2030, 10, 10, 10);
  huge.salaries = kMax;
  const std::vector<Budget> two = {books(2029, 1, 1, 3), huge};
  EXPECT_EQ(budget_history(two, kMax)[0].reserves, kMax);
}

// Pay doubles for every 12.5 points of mean, from 90,000 at 40 to 180,000 at 52.5. It is rounded
// to thousands and held between 40,000 and 8,000,000.
TEST(Staff, AskingSalary) {
  struct Case { double mean; std::int64_t want; } cases[] = {
      {40, 90'000}, {60, 273'000}, {52.5, 180'000}, {20, 40'000}, {30, 52'000}, {10, 40'000}, {200, 8'000'000}};
  for (const auto& c : cases) EXPECT_EQ(asking_salary(c.mean), c.want) << c.mean;
}

TEST(Staff, TrainingPicksAndStaffRating) {
  const std::vector<std::int32_t> devs = {60, 45, 50, 30};
  // A coach gives 1 + rating / 25 picks in whole numbers, here 3 + 2 + 3 + 2; negative ratings
  // count as 0. The staff rating is the mean, 46.25, rounded to 46.
  EXPECT_EQ(max_training_picks(devs), 10);
  EXPECT_EQ(staff_rating(devs), 46);
  EXPECT_EQ(max_training_picks(std::vector<std::int32_t>{}), 0);
  EXPECT_EQ(max_training_picks(std::vector<std::int32_t>{49, 50, 0, -10}), 2 + 3 + 1 + 1);
}

}  // namespace
}  // namespace quill
