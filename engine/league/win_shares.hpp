#pragma once
// A year's league-wide rates and a player's value measured against them: points produced above
// the league's average on offence and defence, a credit for minutes played, and win shares.
#include <optional>

#include "engine/stat_totals.hpp"

namespace quill {

struct LeagueBaseline {
  double offense_per_play = 1.0;
  double assists_per_make = 0.0;
  double defense_per_minute = 0.0;
  double points_per_team_game = 72.0;
  double possessions_per_team_game = 68.0;
  friend bool operator==(const LeagueBaseline&, const LeagueBaseline&) = default;
};

struct WinShares {
  double offense = 0.0;
  double defense = 0.0;
  double replacement = 0.0;
  double win_shares = 0.0;
  double possessions = 0.0;  // his side's possessions while he is on the floor
  friend bool operator==(const WinShares&, const WinShares&) = default;
};

// The rates of a year's summed lines; each undefined rate takes its fallback (12,000 seconds
// are one team-game: five players for 40 minutes).
LeagueBaseline baseline_from_totals(const StatTotals& t);

// All zero without a baseline.
WinShares player_win_shares(const std::optional<LeagueBaseline>& baseline, const StatTotals& t);

// A season line's production for the draft board: his offence and defence over the baseline
// per 100 possessions on the floor, shrunk towards 0 by m / (m + 400) for m minutes; 0
// without possessions.
double draft_production(const LeagueBaseline& baseline, const StatTotals& t);

}  // namespace quill

