#pragma once
// Rivalries grow out of games: every pair that has met carries a running tally of how much
// its meetings weighed, scaled up by the season so that the stored tally never decays; heat
// scales it back down for the season in question and cools lopsided series.
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace quill {

using ProgramPair = std::pair<std::int64_t, std::int64_t>;  // (program_a, program_b), a < b

struct RunningEntry {
  double weight = 0.0;
  std::uint32_t meetings = 0;
  std::uint32_t a_wins = 0;
  friend bool operator==(const RunningEntry&, const RunningEntry&) = default;
};

// The tally, ordered by program_a then program_b.
using Running = std::map<ProgramPair, RunningEntry>;

struct RivalryGame {
  std::int64_t year = 0;
  std::int64_t home = 0;
  std::int64_t away = 0;
  std::uint32_t home_pts = 0;
  std::uint32_t away_pts = 0;
  std::int32_t overtimes = 0;
  std::uint8_t round = 0;  // 0 regular season .. 8 national final
  bool elimination = false;
  bool both_in_tournament = false;
};

// A conference's first- and second-placed programs of the season.
struct TitleRace {
  std::int64_t first = 0;
  std::int64_t second = 0;
};

struct HeatRow {
  std::int64_t program_a = 0;
  std::int64_t program_b = 0;
  double heat = 0.0;
  std::uint32_t meetings = 0;
  std::uint32_t a_wins = 0;
  friend bool operator==(const HeatRow&, const HeatRow&) = default;
};

// The weight of a round (0 regular season ... 8 national final).
double rivalry_round_weight(std::uint8_t round);

// Adds one season's games and title races to the tally; gives the touched pairs, ascending.
std::vector<ProgramPair> rivalry_weights(Running& tally, std::int64_t base_year, std::int64_t year,
                                         std::vector<RivalryGame> games, std::vector<TitleRace> races);

std::vector<HeatRow> rivalry_heat_rows(const Running& tally, std::int64_t base_year, std::int64_t year);

// The rivalries: each program's two hottest candidates (heat >= 9, at least 6 meetings).
std::vector<HeatRow> pick_rivalries(const std::vector<HeatRow>& rows);

}  // namespace quill
