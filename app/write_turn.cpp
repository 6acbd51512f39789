/*
 * Opens the transaction before loading the game row, and moves both into the turn; begin_from adds
 * a comparison to begin, and its refusal destroys the local turn uncommitted.
 */
#include "app/write_turn.hpp"

#include <utility>

namespace quill::app {

Result<WriteTurn, AppError> WriteTurn::begin(db::Connection& c) {
  QUILL_TRY(db::Transaction tx, db::Transaction::begin_immediate(c));
  QUILL_TRY(GameRow game, load_game_row(c));
  return WriteTurn(std::move(tx), std::move(game));
}

Result<WriteTurn, AppError> WriteTurn::begin_from(db::Connection& c, const GameRow& before) {
  QUILL_TRY(WriteTurn turn, begin(c));
  if (turn.game_.year != before.year || turn.game_.phase != before.phase)
    return unexpected(AppError::refusal(kSeasonMovedOn));
  return turn;
}

}  // namespace quill::app
