#pragma once
// The box_lines of played games as the box score and the team statistics read them: one
// game's header and player lines, and every side's summed counts of a year.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "common/result.hpp"
#include "engine/league/team_stats.hpp"
#include "engine/records/game_result.hpp"

namespace quill::app {

// A played game as its box score heads it.
struct PlayedGame {
  std::int64_t year = 0;
  std::int32_t day = 0;
  std::string stage;
  std::int64_t away_id = 0;
  std::int64_t home_id = 0;
  std::uint32_t away_pts = 0;
  std::uint32_t home_pts = 0;
  std::uint32_t away_poss = 0;  // 0 when never stored
  std::uint32_t home_poss = 0;
  std::string linescore;
  bool neutral = false;
};
// The game with a score; none for an unknown id or a game not played yet. A NULL linescore
// or a negative count is a database error.
Result<std::optional<PlayedGame>, AppError> load_played_game(db::Connection& c, std::int64_t game_id);

// Points by period of the stored linescore "away row|home row", each row a list split at ",";
// a further row is ignored, a side without a row gets none, and a piece that is no unsigned
// 32-bit decimal (an optional "+" and digits) is left out rather than read as 0.
struct LinescorePeriods {
  std::vector<std::uint32_t> away;
  std::vector<std::uint32_t> home;
};
LinescorePeriods linescore_periods(std::string_view linescore);

// One line of a box score: the counts in `line` (sec unused), seconds whole.
struct BoxScoreLine {
  std::string name;      // "F. Last"; "Totals" on the totals line
  std::string position;  // as stored, empty when he never checked in
  std::uint32_t sec = 0;
  BoxLine line;  // player_id, started, the counts and pm
};
// The side's lines, starters first, each group in slot order; a line whose player row is
// missing is left out.
Result<std::vector<BoxScoreLine>, AppError> load_box_score_lines(db::Connection& c, std::int64_t game_id,
                                                                 std::int64_t program_id);

// "First initial. Last": the first whole character of the first name (a blank when it is
// empty), a full stop, a blank and the last name.
std::string box_score_name(std::string_view first_name, std::string_view last_name);

// Every side of every game of the year with box lines: its 13 summed counts and its own
// possessions (68 when never stored).
Result<std::vector<GameSideSums>, AppError> load_game_side_sums(db::Connection& c, std::int64_t year);

// Program id -> its team totals of the year (see team_totals_of).
Result<std::map<std::int64_t, TeamTotals>, AppError> load_team_game_totals(db::Connection& c, std::int64_t year);

}  // namespace quill::app
