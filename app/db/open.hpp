#pragma once
// Opening a save file: the connection's settings and the schema brought up to date.
#include <filesystem>

#include "app/db/sqlite.hpp"

namespace quill::db {

// Creates the file when missing. On success the schema is current, or newer than this
// program's: such a file is opened read-only, and nothing is written into it; on failure no
// connection is left open.
DbResult<Connection> open_save_db(const std::filesystem::path& path);

// Whether the connection is onto a file of a newer version, opened read-only as above.
bool is_newer_read_only(Connection& c);

// Foreign keys are off by default in SQLite and hold for one connection only.
DbResult<void> enable_foreign_keys(Connection& c);

// A file that must exist already, never reached through a symbolic link, opened without a
// save's settings (no pragmas, no migrations); it waits up to 5 s on a busy file.
enum class Access : bool { ReadOnly, ReadWrite };
DbResult<Connection> open_existing_db(const std::filesystem::path& path, Access access);

// An empty database in memory opened as a save file is, for a private copy of one.
DbResult<Connection> open_memory_copy();

}  // namespace quill::db
