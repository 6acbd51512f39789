// A year's league baseline and a player's win shares: the fallbacks of a year with nothing
// played, and a line worked by hand.
#include <gtest/gtest.h>

#include "engine/league/win_shares.hpp"

namespace quill {
namespace {

TEST(LeagueBaseline, NothingPlayedGivesTheFallbacks) {
  EXPECT_EQ(baseline_from_totals(StatTotals{}), (LeagueBaseline{1.0, 0.0, 0.0, 72.0, 68.0}));
  EXPECT_EQ(player_win_shares(std::nullopt, StatTotals{.sec = 2400, .pts = 30}), WinShares{});
}

TEST(LeagueBaseline, OneTeamGameWorkedByHand) {
  // 12,000 seconds: one team-game; plays = 10 * 0.44 + 60 + 10 = 74.4
  const StatTotals league{.sec = 12000, .fgm = 30, .fga = 60, .fta = 10, .orb = 8, .ast = 15, .tov = 10, .pts = 70};
  const LeagueBaseline b = baseline_from_totals(league);
  EXPECT_DOUBLE_EQ(b.offense_per_play, (70 + 4) / 74.4);
  EXPECT_DOUBLE_EQ(b.assists_per_make, 0.5);
  EXPECT_DOUBLE_EQ(b.points_per_team_game, 70.0);
  EXPECT_DOUBLE_EQ(b.possessions_per_team_game, 74.4 - 8);
  // a player of 40 minutes: replacement 2.5, possessions on the floor one team-game's
  const WinShares w = player_win_shares(b, StatTotals{.sec = 2400, .fgm = 8, .fga = 15, .pts = 20});
  EXPECT_DOUBLE_EQ(w.replacement, 2.5);
  EXPECT_DOUBLE_EQ(w.possessions, 74.4 - 8);
  EXPECT_DOUBLE_EQ(w.offense, 20 - 0.3 * 8 - b.offense_per_play * 15);
  EXPECT_DOUBLE_EQ(w.win_shares, (w.defense + w.offense + 2.5) / (70.0 * 4 / 11.5));
}

}  // namespace
}  // namespace quill
