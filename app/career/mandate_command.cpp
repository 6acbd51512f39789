/*
 * Loads the board's mandate and writes it as the whole reply; a failed load returns its error
 * instead.
 */
#include "app/career/mandate_command.hpp"

#include "app/career/board_expectations.hpp"

namespace quill::app {

Result<Json, AppError> mandate(SaveCall& call, const NoArgs&) {
  QUILL_TRY(const auto m, load_mandate(call.db, call.game));
  json::Writer w;
  write_mandate_json(w, m);
  return json_from(w);
}

}  // namespace quill::app
