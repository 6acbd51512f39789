/*
 * Fetches one integer from the game row, rewrapping a database error as the app's own error type.
 */
#include "app/db/signing_wave.hpp"

#include "app/db/query.hpp"

namespace quill::app {

Result<std::int64_t, AppError> load_signing_wave(db::Connection& c) {
  // The id is fixed in the text, so nothing is bound.
  auto wave = db::query_row<std::int64_t>(c, "SELECT signing_wave FROM game WHERE id = 1",
                                          [](const db::Statement& st) { return db::int_column(st, 0); });
  if (!wave) return unexpected(AppError(wave.error()));
  return *wave;
}

}  // namespace quill::app
