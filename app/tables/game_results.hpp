#pragma once
// A played game's rows: its score columns in `games` and one `box_lines` row per line of its
// box score. The statements are prepared once and re-bound for every game of a day; a game's
// lines go in by a few statements of many rows each, since a statement run per row costs more
// than the row itself.
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "common/result.hpp"
#include "engine/records/game_result.hpp"

namespace quill::app {

struct ResultStatements {
  db::Statement score;  // the game's score columns
  db::Statement line;   // one box line
  db::Connection* connection = nullptr;
  std::map<std::size_t, db::Statement> line_rows;  // n box lines at once, prepared on first use
};

Result<ResultStatements, AppError> prepare_result_statements(db::Connection& c);

struct GameScoreRow {
  std::int64_t game_id = 0;
  std::uint32_t away_pts = 0;
  std::uint32_t home_pts = 0;
  std::uint32_t away_poss = 0;
  std::uint32_t home_poss = 0;
  std::string linescore;
  std::optional<std::string> plays;  // NULL for every game but the user's
};

Result<void, AppError> write_game_score(ResultStatements& st, const GameScoreRow& score);

// The line at `slot` (its index in its side's list) of `program_id`: whole seconds and
// thousandths of a point saved (halves away from zero, not-a-number as 0), the position text
// or "" for a player who never checked in. A second line of one player in one game fails on
// the table's key.
Result<void, AppError> write_box_line_row(ResultStatements& st, std::int64_t game_id, std::int64_t program_id,
                                          std::int64_t slot, const BoxLine& line);

// One side's lines of a game, each with its index in the list.
struct SideLines {
  std::int64_t program_id = 0;
  std::span<const BoxLine> lines;
};

// Every line of the sides in order, as write_box_line_row would write them one after another;
// a failing row fails the call.
Result<void, AppError> write_box_line_rows(ResultStatements& st, std::int64_t game_id,
                                           std::span<const SideLines> sides);

}  // namespace quill::app
