#pragma once
// A played game's rows: its score columns in `games` and one `box_lines` row per line of its
// box score. The statements are prepared once and re-bound for every game of a day; a game's
// lines go in by a few statements of many rows each, since a statement run per row costs more
// than the row itself.
//
// With the connection's foreign-key checks on, the library undoes a statement of many rows that
// fails part way by a statement journal, a copy of every page the statement touches made before
// it changes it, since a row naming a missing parent is only found at the statement's end. A
// writer that holds its transaction and turns the checks off may check the parents itself
// (LineParents): its statements of many rows then stop at a failing row and keep the rows before
// it (OR FAIL), for the transaction to undo, and need no journal.
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "common/result.hpp"
#include "engine/records/game_result.hpp"

namespace quill::app {

// The parents of box lines that a writer checks itself while the connection's foreign-key
// checks are off: the players and the programs as its transaction reads them. A line's game is
// not among them: the writer records only games it read in its transaction, and no writer of
// results removes a row.
struct LineParents {
  // Ids asked after by a bit each over the span they cover, when that span is not much wider
  // than the ids themselves, else by a search of the ids: a season's writer asks after both
  // parents of each of its 120,000 lines.
  class Ids {
   public:
    Ids() = default;
    explicit Ids(std::vector<std::int64_t> ascending);
    bool contains(std::int64_t id) const;
    std::size_t size() const { return ids_.size(); }

   private:
    std::vector<std::int64_t> ids_;
    std::int64_t first_ = 0;
    std::vector<bool> present_;  // by id - first_, when dense enough
  };
  Ids players;   // the ids of the players table
  Ids programs;  // the ids of the programs table
};

struct ResultStatements {
  db::Statement score;  // the game's score columns
  db::Statement line;   // one box line
  db::Connection* connection = nullptr;
  std::map<std::size_t, db::Statement> line_rows;  // n box lines at once, prepared on first use
  // Given while the connection's foreign-key checks are off: each statement's lines are checked
  // against these after it runs, failing as the library's own check fails at the end of the
  // statement, once no other constraint stopped it.
  const LineParents* parents = nullptr;
};

// The statements of a writer; `parents` for one that checks the lines' parents itself (see
// above), which must outlive the statements.
Result<ResultStatements, AppError> prepare_result_statements(db::Connection& c, const LineParents* parents = nullptr);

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
// a failing row fails the call (with `parents`, the rows before it stay for the caller's
// transaction to undo).
Result<void, AppError> write_box_line_rows(ResultStatements& st, std::int64_t game_id,
                                           std::span<const SideLines> sides);

// The ids of every player and every program, for a writer that checks its lines' parents itself.
Result<LineParents, AppError> load_line_parents(db::Connection& c);

}  // namespace quill::app
