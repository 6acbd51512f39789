#include "engine/lineup.hpp"

#include <gtest/gtest.h>

#include <iterator>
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

// The win chance was written out by five callers before they shared one function: the
// standings odds and the brackets (ratings, home edge or none), the season preview (the user's
// program at home, away or on a neutral floor), the live view and the game preview (two
// lineups' profiles through unit_power). Each case is one caller's input with the bits the
// caller's own formula gave it, so a regrouping of the arithmetic shows as a changed value.
TEST(WinChance, GivesEveryCallersFormerBits) {
  const UnitProfile profiles[] = {{62.35, 55.125, 58.7, 47.2}, {48.9, 61.04, 52.3, 39.75}, {71.2, 66.6, 69.1, 58.05},
                                  {50, 50, 50, 50},            {24.3, 22.1, 13.5, 25.0},   {0, 0, 0, 25}};
  const double powers[] = {0x1.d7cc33cc33cc4p+5, 0x1.a6bc39890655ep+5, 0x1.1414851485148p+6,
                           0x1.9p+5,            0x1.4a092a092a092p+4, 0x1.5ca35ca35ca36p-1};
  for (std::size_t i = 0; i < std::size(profiles); ++i) EXPECT_EQ(unit_power(profiles[i]), powers[i]) << i;

  // The odds simulation and the brackets: the first team's chance, at home or not.
  const struct {
    double power, other;
    bool home;
    double want;
  } rated[] = {
      {61.37, 54.9, false, 0x1.ae64b7f6209e5p-1},     {61.37, 54.9, true, 0x1.c747bc2fed34p-1},
      {54.9, 61.37, false, 0x1.466d20277d86dp-3},     {54.9, 61.37, true, 0x1.caa6acb8ab0bep-3},
      {50.0, 50.0, false, 0x1p-1},                    {50.0, 50.0, true, 0x1.34fbc1abb4a1bp-1},
      {59.912, 60.0233, false, 0x1.f8ad878dccddap-2}, {59.912, 60.0233, true, 0x1.317801375e9bap-1},
      {78.5, 21.25, false, 0x1.fffff253b0e06p-1},     {78.5, 21.25, true, 0x1.fffff70421facp-1},
      {21.25, 78.5, false, 0x1.b589e3f336dacp-22},    {21.25, 78.5, true, 0x1.4cf55afc4b92bp-21},
  };
  for (const auto& c : rated) EXPECT_EQ(win_chance(c.power, c.other, c.home), c.want) << c.power << " " << c.other;

  // The season preview away from home: one less the home side's chance, never the two teams
  // swapped without the edge (those differ: 0x1.1f7bc0a8p-22 against 0x1.b589e3f336dacp-22).
  const struct {
    double mine, theirs, want;
  } away[] = {{61.37, 54.9, 0x1.8d5654d1d53dp-1},      {54.9, 61.37, 0x1.c5c21e80966p-4},
              {50.0, 50.0, 0x1.96087ca896bcap-2},      {59.912, 60.0233, 0x1.8f0b9abdc1fe2p-2},
              {78.5, 21.25, 0x1.ffffeb30aa504p-1},     {21.25, 78.5, 0x1.1f7bc0a8p-22}};
  for (const auto& c : away) EXPECT_EQ(1.0 - win_chance(c.theirs, c.mine, true), c.want) << c.mine;

  // The live view and the game preview: the home side's chance from the two profiles.
  const struct {
    std::size_t away, home;
    bool neutral;
    double want;
  } sides[] = {
      {0, 1, false, 0x1.ea3b71fd377d6p-3},  {0, 1, true, 0x1.5ee9be3497d08p-3},  {1, 0, false, 0x1.c2c27f8b23e7fp-1},
      {1, 0, true, 0x1.a8459072da0bdp-1},   {2, 4, false, 0x1.9566074680cb2p-18}, {2, 4, true, 0x1.0a5dcb01fe0adp-18},
      {4, 2, false, 0x1.ffffa87e06b45p-1},  {4, 2, true, 0x1.ffff7ad11a7f1p-1},  {3, 3, false, 0x1.34fbc1abb4a1bp-1},
      {3, 3, true, 0x1p-1},                 {5, 2, false, 0x1.ffffff7af3d0ap-1}, {5, 2, true, 0x1.ffffff3581b55p-1},
      {0, 2, false, 0x1.e7c18f18030ap-1},   {0, 2, true, 0x1.dbfdddf7be5dap-1},
  };
  for (const auto& c : sides) {
    EXPECT_EQ(home_win_chance(profiles[c.away], profiles[c.home], c.neutral), c.want)
        << c.away << " at " << c.home << (c.neutral ? " neutral" : "");
  }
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
