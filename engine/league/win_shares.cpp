/*
 * Turns summed stat lines into a league baseline, then measures one player's line against it.
 * Offence and defence are built so that the league's own totals, run through the same formulas,
 * come out at about 0, which makes a player's figure points above average. Draft production reuses
 * those figures as a per-possession rate.
 */
#include "engine/league/win_shares.hpp"

#include <algorithm>

namespace quill {

namespace {

constexpr double kTeamGameSeconds = 12000.0;

double d(std::uint32_t v) { return static_cast<double>(v); }

}  // namespace

LeagueBaseline baseline_from_totals(const StatTotals& t) {
  LeagueBaseline b;
  // Attempts, 0.44 of a free throw and turnovers; player_win_shares must count plays the same way
  // or the averages stop cancelling.
  const double plays = (d(t.fta) * 0.44 + d(t.fga)) + d(t.tov);
  if (plays > 0.0) b.offense_per_play = (d(t.pts) + 0.5 * d(t.orb)) / plays;
  if (t.fgm > 0) b.assists_per_make = d(t.ast) / d(t.fgm);
  if (t.sec > 0.0) {
    const double minutes = t.sec / 60.0;
    const double defence = (((d(t.stl) + t.dsaved) + d(t.blk) * 0.4) + d(t.drb) * 0.25) + d(t.pf) * (-0.2);
    b.defense_per_minute = defence / minutes;
    const double team_games = t.sec / kTeamGameSeconds;
    b.points_per_team_game = d(t.pts) / team_games;
    // The floor of 1 keeps possessions positive for anyone with minutes.
    b.possessions_per_team_game = std::max((plays - d(t.orb)) / team_games, 1.0);
  }
  return b;
}

WinShares player_win_shares(const std::optional<LeagueBaseline>& baseline, const StatTotals& t) {
  // 1. no baseline, no figures
  if (!baseline) return {};
  const LeagueBaseline& b = *baseline;
  // 2. minutes and the possessions he used
  const double m = t.sec / 60.0;
  const double plays = d(t.fga) + 0.44 * d(t.fta) + d(t.tov);
  // 3. to 7. the figures
  WinShares w;
  w.offense = d(t.pts) + 0.6 * d(t.ast) + 0.5 * d(t.orb) - (0.6 * b.assists_per_make) * d(t.fgm) -
              b.offense_per_play * plays;
  w.defense = d(t.stl) + t.dsaved + 0.4 * d(t.blk) + 0.25 * d(t.drb) - 0.2 * d(t.pf) - b.defense_per_minute * m;
  // A full 40 minutes earn 2.5 points.
  w.replacement = m * 2.5 / 40.0;
  // At 72 points a team-game one win costs 72 * 4 / 11.5, about 25 points.
  w.win_shares = (w.defense + w.offense + w.replacement) / (b.points_per_team_game * 4.0 / 11.5);
  w.possessions = m / 40.0 * b.possessions_per_team_game;
  return w;
}

double draft_production(const LeagueBaseline& baseline, const StatTotals& t) {
  const WinShares w = player_win_shares(baseline, t);
  if (!(w.possessions > 0.0)) return 0.0;
  const double m = t.sec / 60.0;
  const double rate = (w.offense + w.defense) * 100.0 / w.possessions;
  // At 400 minutes the rate is halved; at 1,200 it keeps three quarters.
  return rate * m / (m + 400.0);
}

}  // namespace quill
