/*
 * Checks how a finished season changes a booster's mood and who may become a booster. The first
 * test chains three calls: wish_met and season_swing judge the season, and judge_booster turns
 * both results and the finish into new enthusiasm and a chance of leaving. The second covers
 * ceilings, join chances and the limits for former players.
 */
#include "engine/league/booster_year.hpp"

#include <gtest/gtest.h>

namespace quill {
namespace {

TEST(BoosterYear, SeasonsThroughABoostersEyes) {
  // The swings fit 30 times the win share less a half, rounded: 18-14 gives 1.875, so 2, and no
  // games count as a share of 0, so -15. Enthusiasm stays within 0 to 100. A met wish shows as 40
  // + 6 + 15 = 61, an unmet one as 50 - 15 - 4 = 31.
  struct Case {
    const char* what;
    std::int64_t w, l;
    Finish finish;
    bool title;
    Wish wish;
    std::int64_t enthusiasm;
    bool met;
    std::int64_t swing, after;
    double leave;
  } cases[] = {
      {"15-15, no postseason, unmet", 15, 15, Finish::None, false, wish_of(WishKind::Postseason), 50, false, 0, 46,
       0.06},
      {"30-2 champion who wished for 25 wins", 30, 2, Finish::Champion, true, wish_wins(25), 90, true, 13, 100, 0.06},
      {"12 after 5-25", 5, 25, Finish::None, false, wish_of(WishKind::ConferenceTitle), 12, false, -10, 0, 0.25},
      {"a title without a tournament", 22, 9, Finish::Conference, true, wish_of(WishKind::ConferenceTitle), 40, true,
       6, 61, 0.06},
      {"the first four is a postseason", 18, 14, Finish::FirstFour, false, wish_of(WishKind::Postseason), 20, true, 2,
       40, 0.06},
      {"an elite eight is no final four", 26, 8, Finish::EliteEight, false, wish_of(WishKind::FinalFour), 60, false,
       8, 74, 0.06},
      {"a project wish is never met here", 20, 10, Finish::None, false, wish_project(FacilityKind::Arena), 8, false, 5,
       9, 0.25},
      {"no games", 0, 0, Finish::None, false, wish_wins(1), 50, false, -15, 31, 0.06},
  };
  for (const Case& c : cases) {
    const bool met = wish_met(c.wish, SeasonOutcome{c.w, c.title, c.finish});
    EXPECT_EQ(met, c.met) << c.what;
    const std::int64_t swing = season_swing(c.w, c.l);
    EXPECT_EQ(swing, c.swing) << c.what;
    // Takes the computed swing and met, not the table's columns, so a mistake in either shows up
    // here too.
    const BoosterMood mood = judge_booster(c.enthusiasm, swing, met, c.finish);
    EXPECT_EQ(mood.enthusiasm, c.after) << c.what;
    EXPECT_EQ(mood.leave_chance, c.leave) << c.what;
  }
}

TEST(BoosterYear, RoomAndJoins) {
  EXPECT_EQ(booster_ceiling(20), 4);
  EXPECT_EQ(booster_ceiling(99), 14);
  EXPECT_EQ(booster_ceiling(-5), 2);
  EXPECT_EQ(join_chance(Finish::FirstFour), 0.4);
  EXPECT_EQ(join_chance(Finish::FirstRound), 0.7);
  EXPECT_EQ(join_chance(Finish::Champion), 0.7);

  // two seasons, 3.0 of value, a legacy of 0.45, and gone five years
  LegacyCandidate c;
  // Each value sits exactly on its limit, so every copy below fails through the one field it
  // changes.
  c.seasons = 2;
  c.production = 3.0;
  c.legacy = 0.45;
  c.last_year = 2025;
  EXPECT_TRUE(former_player_may_join(c, 2030));
  EXPECT_FALSE(former_player_may_join(c, 2029));  // four years ago
  LegacyCandidate one = c;
  one.seasons = 1;
  EXPECT_FALSE(former_player_may_join(one, 2030));
  LegacyCandidate thin = c;
  thin.production = 2.99;
  EXPECT_FALSE(former_player_may_join(thin, 2030));
  LegacyCandidate faint = c;
  faint.legacy = 0.449;
  EXPECT_FALSE(former_player_may_join(faint, 2030));
}

}  // namespace
}  // namespace quill
