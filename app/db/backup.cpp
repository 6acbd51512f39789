#include "app/db/backup.hpp"

#include <sqlite3.h>

#include <thread>

#include "app/db/change_ledger.hpp"

namespace quill::db {

DbResult<void> backup_into(Connection& from, Connection& to) {
  sqlite3_backup* b = sqlite3_backup_init(to.raw(), "main", from.raw(), "main");
  if (b == nullptr) return unexpected(to.last_error(sqlite3_errcode(to.raw())));
  // The pages come in under every table at once, past the counts of changed rows.
  to.ledger().everything_changed();
  for (;;) {
    const int rc = sqlite3_backup_step(b, 256);
    if (rc == SQLITE_DONE) break;
    if (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
      std::this_thread::yield();
      continue;
    }
    sqlite3_backup_finish(b);
    return unexpected(DbError{rc, sqlite3_errstr(rc)});
  }
  const int rc = sqlite3_backup_finish(b);
  if (rc != SQLITE_OK) return unexpected(to.last_error(rc));
  return {};
}

}  // namespace quill::db
