/*
 * Guards the open save: refuses changes to one opened read-only, and rolls back a transaction only
 * if one is open.
 */
#include "app/session.hpp"

#include "app/db/open.hpp"

namespace quill::app {

Result<void, AppError> check_save_writable(OpenSave& save) {
  if (db::is_newer_read_only(save.connection)) return unexpected(AppError::newer_save());
  return {};
}

void roll_back_open_transaction(db::Connection& c) {
  if (c && c.in_transaction()) (void)c.exec("ROLLBACK");
}

}  // namespace quill::app
