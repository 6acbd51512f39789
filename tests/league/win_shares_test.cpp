// A year's league baseline and a player's win shares: the fallbacks of a year with nothing
// played, and a line worked by hand.
#include <gtest/gtest.h>

#include "engine/league/win_shares.hpp"

namespace quill {
namespace {

// Totals of these counts over `sec` seconds on the floor.
StatTotals totals(double sec, const BoxCounts& counts, double dsaved = 0.0) {
  StatTotals t;
  static_cast<BoxCounts&>(t) = counts;
  t.sec = sec;
  t.dsaved = dsaved;
  return t;
}

TEST(LeagueBaseline, NothingPlayedGivesTheFallbacks) {
  EXPECT_EQ(baseline_from_totals(StatTotals{}), (LeagueBaseline{1.0, 0.0, 0.0, 72.0, 68.0}));
  EXPECT_EQ(player_win_shares(std::nullopt, totals(2400, {.pts = 30})), WinShares{});
}

TEST(LeagueBaseline, OneTeamGameWorkedByHand) {
  // 12,000 seconds: one team-game; plays = 10 * 0.44 + 60 + 10 = 74.4
  const StatTotals league = totals(12000, {.fgm = 30, .fga = 60, .fta = 10, .orb = 8, .ast = 15, .tov = 10, .pts = 70});
  const LeagueBaseline b = baseline_from_totals(league);
  EXPECT_DOUBLE_EQ(b.offense_per_play, (70 + 4) / 74.4);
  EXPECT_DOUBLE_EQ(b.assists_per_make, 0.5);
  EXPECT_DOUBLE_EQ(b.points_per_team_game, 70.0);
  EXPECT_DOUBLE_EQ(b.possessions_per_team_game, 74.4 - 8);
  // a player of 40 minutes: replacement 2.5, possessions on the floor one team-game's
  const WinShares w = player_win_shares(b, totals(2400, {.fgm = 8, .fga = 15, .pts = 20}));
  EXPECT_DOUBLE_EQ(w.replacement, 2.5);
  EXPECT_DOUBLE_EQ(w.possessions, 74.4 - 8);
  EXPECT_DOUBLE_EQ(w.offense, 20 - 0.3 * 8 - b.offense_per_play * 15);
  EXPECT_DOUBLE_EQ(w.win_shares, (w.defense + w.offense + 2.5) / (70.0 * 4 / 11.5));
}

TEST(DraftProduction, OneLineWorkedByHand) {
  // 1,000 minutes at 68 possessions a team-game: 1,700 possessions on the floor; offence 11 and
  // defence -8 over the baseline give 0.1765 per 100, shrunk by 1,000 / 1,400
  const LeagueBaseline b{1.0, 0.5, 0.08, 72.0, 68.0};
  const StatTotals line = totals(60000,
                                 {.fgm = 150, .fga = 320, .fta = 100, .orb = 40, .drb = 120, .ast = 100, .stl = 30,
                                  .blk = 10, .tov = 60, .pf = 60, .pts = 400},
                                 20.0);
  EXPECT_NEAR(draft_production(b, line), 3.0 * 100.0 / 1700.0 * 1000.0 / 1400.0, 1e-12);
  EXPECT_NEAR(draft_production(b, line), 0.1261, 5e-5);
  // no time on the floor, no production
  EXPECT_EQ(draft_production(b, totals(0, {.pts = 10})), 0.0);
}

}  // namespace
}  // namespace quill
