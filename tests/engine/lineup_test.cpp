#include "engine/lineup.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "common/panic.hpp"

namespace quill {
namespace {

Player flat(std::int64_t id, double rating, std::int32_t height = 78, Position listed = Position::SF) {
  Player p;
  p.id = id;
  p.listed = listed;
  p.height = height;
  p.ratings.fill(rating);
  return p;
}

double best_at_any(const Player& p) {
  double best = -1e9;
  for (Position pos : kPositions) best = std::max(best, overall_at_position(p, pos));
  return best;
}

TEST(UnitProfile, WeightedByMinutes) {
  // Flat ratings read straight through each weight set, which sums to one.
  std::vector<Player> players = {flat(1, 60, 80), flat(2, 40, 76)};
  const std::vector<std::size_t> order = {0, 1};
  const std::vector<std::uint8_t> minutes = {30, 10};
  const UnitProfile u = unit_profile(players, order, minutes);
  EXPECT_NEAR(u.offense, (30 * 60.0 + 10 * 40.0) / 40.0, 1e-9);
  EXPECT_NEAR(u.defense, (30 * 60.0 + 10 * 40.0) / 40.0, 1e-9);
  EXPECT_NEAR(u.rebounding, (30 * (3.0 + 60.0) + 10 * (-3.0 + 40.0)) / 40.0, 1e-9);
  EXPECT_EQ(u.bench, 25.0);
}

TEST(UnitProfile, RatingWeights) {
  Player p = flat(1, 0.0, 78);
  p.ratings[rating::three] = 10.0;        // offence 0.24
  p.ratings[rating::perimeter_d] = 10.0;  // defence 0.38
  p.ratings[rating::def_rebound] = 10.0;  // rebounding 0.6
  p.ratings[rating::iq] = 10.0;           // offence 0.12, defence 0.10
  const std::vector<Player> players = {p};
  const UnitProfile u = unit_profile(players, std::vector<std::size_t>{0}, std::vector<std::uint8_t>{20});
  EXPECT_NEAR(u.offense, 3.6, 1e-12);
  EXPECT_NEAR(u.defense, 4.8, 1e-12);
  EXPECT_NEAR(u.rebounding, 6.0, 1e-12);
}

TEST(UnitProfile, EdgesOfTheLists) {
  std::vector<Player> players;
  for (int i = 0; i < 10; ++i) players.push_back(flat(i, 30.0 + i * 5.0, 74 + i));
  std::vector<std::size_t> order = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0};

  // All minutes 0: the divisor is 1 and the weighted figures 0; the bench still counts.
  const std::vector<std::uint8_t> zero(10, 0);
  UnitProfile u = unit_profile(players, order, zero);
  EXPECT_EQ(u.offense, 0.0);
  EXPECT_EQ(u.defense, 0.0);
  EXPECT_EQ(u.rebounding, 0.0);
  // Places 6 to 8 of the order are players 4, 3 and 2; the 9th and 10th never count.
  const double want_bench = (best_at_any(players[4]) + best_at_any(players[3]) + best_at_any(players[2])) / 3.0;
  EXPECT_DOUBLE_EQ(u.bench, want_bench);

  // Minutes shorter than the order: only the leading players count, over the whole sum.
  const std::vector<std::uint8_t> two = {20, 20};
  u = unit_profile(players, order, two);
  EXPECT_NEAR(u.offense, (20 * 75.0 + 20 * 70.0) / 40.0, 1e-9);

  // Minutes longer than the order: the extra entries still divide.
  const std::vector<std::size_t> first = {9};
  const std::vector<std::uint8_t> more = {20, 20};
  u = unit_profile(players, first, more);
  EXPECT_NEAR(u.offense, 20 * 75.0 / 40.0, 1e-9);
  EXPECT_EQ(u.bench, 25.0);

  // Six or seven in the order: the bench is the mean of those that exist.
  const std::vector<std::size_t> six = {0, 1, 2, 3, 4, 5};
  EXPECT_DOUBLE_EQ(unit_profile(players, six, zero).bench, best_at_any(players[5]));
  const std::vector<std::size_t> five = {0, 1, 2, 3, 4};
  EXPECT_EQ(unit_profile(players, five, zero).bench, 25.0);
}

TEST(UnitProfile, SideProfileUsesListedOrder) {
  Side side;
  for (int i = 0; i < 8; ++i) {
    side.players.push_back(flat(i, 40.0 + i, 75 + i));
    side.minutes.push_back(static_cast<std::uint8_t>(40 - 4 * i));
  }
  const std::vector<std::size_t> order = {0, 1, 2, 3, 4, 5, 6, 7};
  EXPECT_EQ(side_profile(side), unit_profile(side.players, order, side.minutes));
}

TEST(UnitProfile, OrderOutsideTheRosterPanics) {
  const std::vector<Player> players = {flat(1, 50)};
  try {
    (void)unit_profile(players, std::vector<std::size_t>{0, 1}, std::vector<std::uint8_t>{20, 20});
    FAIL();
  } catch (const Panic& p) {
    EXPECT_STREQ(p.what(), "rotation order outside the roster");
  }
}

TEST(UnitPower, WeightedSumOverItsScale) {
  EXPECT_DOUBLE_EQ(unit_power({50, 50, 50, 50}), (0.108 * 50 + 0.068 * 50 + 0.074 * 50 + 0.007 * 50) / 0.257);
  EXPECT_NEAR(unit_power({50, 50, 50, 50}), 50.0, 1e-9);  // the weights sum to the divisor
  EXPECT_NEAR(unit_power({60, 50, 50, 50}) - unit_power({50, 50, 50, 50}), 1.08 / 0.257, 1e-9);
}

TEST(PlayerCondition, RecentLoadAndStreak) {
  const struct {
    std::vector<GameMinutes> history;
    std::int32_t today;
    int want;
  } cases[] = {
      {{}, 10, 100},
      {{{36, 9}}, 10, 94},
      {{{36, 8}}, 10, 100},
      {{{20, 9}, {20, 8}, {20, 7}}, 10, 88},
      {{{20, 9}, {20, 9}}, 10, 90},  // one day's games are added before the allowance
      {{{40, 10}}, 10, 100},          // today does not count
      {{{40, 5}}, 10, 100},           // five days back does not count
      {{{40, 11}}, 10, 100},          // nor does a later day
      {{{40, 9}, {40, 7}}, 10, 90},   // a gap ends the streak: 10 load, no penalty
      {{{40, 9}, {75, 8}}, 10, 69},   // 10 + 15 load, streak 2: -6
      {{{40, 9}, {40, 8}, {40, 7}, {40, 6}}, 10, 72},  // load 10, streak 4: -18
      {{{200, 9}}, 10, 0},            // limited at 0
      {{{30.5, 9}}, 10, 99},          // the floor of 99.5
      {{{20, 6}, {20, 9}, {20, 8}, {20, 7}}, 10, 82},  // any order
      {{{10, -2147483647 - 1}}, 2147483647, 100},      // far-apart days do not overflow
  };
  for (const auto& c : cases) {
    EXPECT_EQ(int{player_condition(c.history, c.today)}, c.want) << c.history.size() << " games, today " << c.today;
  }
}

}  // namespace
}  // namespace quill
