#pragma once
// SQLite's online backup: one connection's "main" database copied into another's.
#include "app/db/sqlite.hpp"

namespace quill::db {

// 256 pages a step; a busy or locked step yields and tries again.
DbResult<void> backup_into(Connection& from, Connection& to);

}  // namespace quill::db
