/*
 * Checks power_rankings, which turns final scores into one rating for each program that appears on
 * either side of a game. Small hand-made seasons pin exact figures and orderings, and a generated
 * season of the 365-program league checks sums that hold whatever the scores are. The random test
 * seeds its own generator, so its games repeat from run to run.
 */
#include "engine/league/power.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/league/schedule.hpp"
#include "tests/league/league_fixture.hpp"

namespace quill {
namespace {

TEST(Power, EmptySeasonHasNoRatings) { EXPECT_TRUE(power_rankings({}).empty()); }

// The margin of 10 is split evenly into ratings of +5 and -5, whose difference gives the margin
// back.
TEST(Power, OneGameSettlesOnTheMargin) {
  const std::vector<GameScore> games{{4, 9, 80, 70}};
  const auto r = power_rankings(games);
  ASSERT_EQ(r.size(), 2u);
  const auto& home = r.at(4);
  const auto& away = r.at(9);  // played only as the away side
  EXPECT_NEAR(home.power, 5.0, 1e-8);
  EXPECT_NEAR(away.power, -5.0, 1e-8);
  EXPECT_NEAR(home.offense + away.offense, 0.0, 1e-12);
  EXPECT_NEAR(home.defense + away.defense, 0.0, 1e-12);
  // The prediction matches the score, so sigma is its floor of 1.
  EXPECT_NEAR(home.expected_wins, 1.0 / (1.0 + std::exp(-17.02)), 1e-9);
  EXPECT_DOUBLE_EQ(home.expected_wins + away.expected_wins, 1.0);
  EXPECT_DOUBLE_EQ(home.sos, away.power);
  EXPECT_DOUBLE_EQ(away.sos, home.power);
}

// The sparse ids keep the ascending order of 1, 2, 3, and the comparison is exact, so results may
// depend on the order of ids but not on their size or sign.
TEST(Power, SparseIdsRateAsDenseOnes) {
  const std::vector<GameScore> dense{{1, 2, 80, 70}, {2, 3, 75, 71}, {3, 1, 66, 64}};
  const std::vector<GameScore> sparse{{-9, 5000000000, 80, 70}, {5000000000, 6000000000, 75, 71}, {6000000000, -9, 66, 64}};
  const auto a = power_rankings(dense), b = power_rankings(sparse);
  EXPECT_EQ(b.at(-9), a.at(1));
  EXPECT_EQ(b.at(5000000000), a.at(2));
  EXPECT_EQ(b.at(6000000000), a.at(3));
}

TEST(Power, LeagueSeasonSums) {
  const auto programs = testing::league_365();
  Rng rng = rng_from_seed(finish_key(3));
  std::vector<GameScore> games;
  // The schedule is drawn before the scores from the same generator, and braces evaluate left to
  // right, so home points come before away points.
  for (const auto& s : generate_schedule(programs, 18, false, rng))
    games.push_back(GameScore{s.home_id, s.away_id, static_cast<std::uint32_t>(rng.range(55, 95)),
                              static_cast<std::uint32_t>(rng.range(55, 95))});
  const auto r = power_rankings(games);
  ASSERT_EQ(r.size(), programs.size());
  double off = 0.0, def = 0.0, wins = 0.0;
  for (const auto& [id, p] : r) {
    off += p.offense;
    def += p.defense;
    wins += p.expected_wins;
    EXPECT_DOUBLE_EQ(p.power, p.offense + p.defense);
  }
  EXPECT_NEAR(off, 0.0, 1e-7);
  EXPECT_NEAR(def, 0.0, 1e-7);
  // Each game shares out one expected win between its two sides.
  EXPECT_NEAR(wins, static_cast<double>(games.size()), 1e-6);
}

// Opponents' strength moves the rating: equal margins against a strong and a weak side
// are not equal achievements.
TEST(Power, AdjustsForOpponents) {
  const std::vector<GameScore> games{
      {1, 3, 90, 60},  // 1 crushes 3
      {2, 3, 65, 60},  // 2 barely beats 3
      {4, 1, 70, 70},  // 4 ties the strong 1
      {5, 2, 70, 70},  // 5 ties the weaker 2
  };
  const auto r = power_rankings(games);
  EXPECT_GT(r.at(1).power, r.at(2).power);
  EXPECT_GT(r.at(4).power, r.at(5).power);
  EXPECT_GT(r.at(4).sos, r.at(5).sos);
}

}  // namespace
}  // namespace quill
