#pragma once
// The rows the save library itself reads and writes: a new save's game row, the summary the
// save list shows of each file, whether a file holds a game at all, and the journal a finished
// file is left without.
#include <cstdint>
#include <optional>
#include <string>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "common/result.hpp"
#include "engine/league/enums.hpp"

namespace quill::app {

// The game row of a new save (id 1), created now.
Result<void, AppError> insert_new_game_row(db::Connection& c, const std::string& name, std::uint64_t seed,
                                           std::int64_t year, Phase phase);

// The game row with the user's school, nickname and conference (none before a program is
// chosen). The phase is the stored text: the list reads it and names a damaged save.
struct SaveSummaryRow {
  std::string name;
  std::int64_t year = 0;
  std::string phase;
  std::optional<std::string> school, nickname, conference, universe;
};
Result<SaveSummaryRow, AppError> load_save_summary_row(db::Connection& c);

// Whether the file holds a game: the game table with its row (an empty file has no table).
Result<bool, AppError> holds_a_game(db::Connection& c);

// Folds the write-ahead journal into the file and ends it, so that the file alone is the
// save; the journal mode the file is in afterwards.
Result<std::string, AppError> end_write_ahead_journal(db::Connection& c);

}  // namespace quill::app
