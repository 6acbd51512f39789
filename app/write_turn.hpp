#pragma once
// The one way a command holds a transaction on the open save: the file's write lock taken
// first ("BEGIN IMMEDIATE"), then the game row read under it, so that what the work writes over
// is what it read and no other connection commits in between. Committed by commit(); rolled
// back when it goes uncommitted (a failed step returns and drops it).
#include <utility>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "app/tables/game.hpp"
#include "common/result.hpp"

namespace quill::app {

class WriteTurn {
 public:
  // The row as it stands under the lock.
  static Result<WriteTurn, AppError> begin(db::Connection& c);
  // For work that read the save before it took the lock (a sim's large reads, which share the
  // cores outside a transaction): refused with kSeasonMovedOn when the row under the lock no
  // longer has the year and phase of `before`, the row that work read from.
  static Result<WriteTurn, AppError> begin_from(db::Connection& c, const GameRow& before);

  const GameRow& game() const { return game_; }
  Result<void, AppError> commit() { return tx_.commit(); }

 private:
  WriteTurn(db::Transaction tx, GameRow game) : tx_(std::move(tx)), game_(std::move(game)) {}

  db::Transaction tx_;
  GameRow game_;
};

}  // namespace quill::app
