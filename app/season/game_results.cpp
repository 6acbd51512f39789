/*
 * Turns a finished game's result into its score row and stores that row, then the box lines of
 * both teams. The overloads narrow down to record_game_rows, the one place that writes; it opens
 * no transaction, so undoing a half-written game is up to the caller.
 */
#include "app/season/game_results.hpp"

#include <utility>

#include "engine/records/play.hpp"

namespace quill::app {

std::string period_scores_text(std::span<const std::uint16_t> points) {
  std::string out;
  for (std::size_t i = 0; i < points.size(); ++i) {
    // The comma goes before every period but the first, so 38 and 41 give "38,41" with none
    // trailing.
    if (i > 0) out += ',';
    out += std::to_string(points[i]);
  }
  return out;
}

// The line score puts the away periods before the bar and the home periods after it, as in
// "38,41|35,40"; with no periods on either side it is just "|".
GameScoreRow game_score_row(const ResultGame& game, const GameResult& result, bool keep_plays) {
  // 1. and 2. the line score and, when kept, the plays
  GameScoreRow score{game.id, result.away_pts, result.home_pts, result.away_poss, result.home_poss,
                  period_scores_text(result.away_periods) + "|" + period_scores_text(result.home_periods),
                  std::nullopt};
  if (keep_plays) score.plays = write_play_list_json(result.plays);
  return score;
}

// A failed score write returns before any box line is attempted.
Result<void, AppError> record_game_rows(ResultStatements& statements, const ResultGame& game,
                                        const GameScoreRow& score, std::span<const BoxLine> away_lines,
                                        std::span<const BoxLine> home_lines) {
  // 3. the game's row
  if (auto r = write_game_score(statements, score); !r) return r;
  // 4. and 5. every line of both sides, away first
  const SideLines sides[] = {{game.away_id, away_lines}, {game.home_id, home_lines}};
  return write_box_line_rows(statements, game.id, sides);
}

Result<void, AppError> record_game_result(ResultStatements& statements, const ResultGame& game,
                                          const GameResult& result, bool keep_plays) {
  return record_game_rows(statements, game, game_score_row(game, result, keep_plays), result.away_lines,
                          result.home_lines);
}

// Prepares statements for this one call; a caller with many games should prepare them once and use
// the overload above.
Result<void, AppError> record_game_result(db::Connection& c, const ResultGame& game, const GameResult& result,
                                          bool keep_plays) {
  QUILL_TRY(auto statements, prepare_result_statements(c));
  return record_game_result(statements, game, result, keep_plays);
}

}  // namespace quill::app
