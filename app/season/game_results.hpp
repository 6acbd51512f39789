#pragma once
// The one writer of results: a finished game's score, periods and (for the user's games) its
// play-by-play into its `games` row, and its box lines into `box_lines`. Simulated days and
// coached games alike record through here; the caller holds the transaction.
#include <cstdint>
#include <span>
#include <string>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "app/tables/game_results.hpp"
#include "common/result.hpp"
#include "engine/records/game_result.hpp"

namespace quill::app {

// The scheduled game a result belongs to.
struct ResultGame {
  std::int64_t id = 0;
  std::int64_t home_id = 0;
  std::int64_t away_id = 0;
};

// The points of each period in decimal joined by ","; "" for none.
std::string period_scores_text(std::span<const std::uint16_t> points);

// The game's row of a result: its score columns, its line score and, when keep_plays (the
// user's games only), its play-by-play; else the plays column is NULL.
GameScoreRow game_score_row(const ResultGame& game, const GameResult& result, bool keep_plays);

// Records a game's row and its lines with statements the caller prepared once (a day of games
// prepares them once for all). Away lines first, then home lines, each with its index in its
// side's list.
Result<void, AppError> record_game_rows(ResultStatements& statements, const ResultGame& game,
                                        const GameScoreRow& score, std::span<const BoxLine> away_lines,
                                        std::span<const BoxLine> home_lines);

// The same from the engine's result.
Result<void, AppError> record_game_result(ResultStatements& statements, const ResultGame& game,
                                          const GameResult& result, bool keep_plays);
// The same for a single game.
Result<void, AppError> record_game_result(db::Connection& c, const ResultGame& game, const GameResult& result,
                                          bool keep_plays);

}  // namespace quill::app
