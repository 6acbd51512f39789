#pragma once
// The save files of the saves folder, and a look into one without changing it.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "app/save_hold.hpp"
#include "common/result.hpp"

namespace quill::app {

struct SaveFile {
  std::string id;  // the file stem
  std::filesystem::path path;
};

// Regular files (a symbolic link, FIFO or folder is no save) whose extension is exactly
// "sqlite" and whose stem is non-empty valid text, in the order the folder lists them. A folder whose metadata cannot be read gives none; a failure
// to read the folder or an entry is the file error.
Result<std::vector<SaveFile>, AppError> list_save_files(const std::filesystem::path& saves);

// Where a new save is built before it moves into place under its own name: a name no listing
// shows ("<id>.sqlite-new").
std::filesystem::path unfinished_save_path(const std::filesystem::path& save_path);

// Removes what crashed builds of new saves left behind: unfinished files no process holds
// any more, and their journal companions, a rollback journal whose file is gone included.
void clear_unfinished_saves(const std::filesystem::path& saves);

// Claims the unfinished file of a new save, held, so that of two creations of one id (in this
// process or another) only one goes on: the other is told the save exists
// ("a save named \"<trimmed_name>\" already exists"). One left by a crashed build, held by no
// one, is cleared first.
Result<SaveHold, AppError> claim_unfinished(const std::filesystem::path& unfinished, std::string_view trimmed_name);

// The file and its journal companions (-wal, -shm, -journal); missing ones are skipped.
void remove_save_files(const std::filesystem::path& path);

// A read-only connection: no pragmas, no migrations; it waits up to 5 s on a busy file.
db::DbResult<db::Connection> open_save_read_only(const std::filesystem::path& path);

// A process that died while writing to a save through a rollback journal (as the first open of a
// new save does, switching it to the write-ahead journal) leaves that journal beside the file,
// hot, and a reader may not roll it back: it fails "attempt to write a readonly database" until
// a connection that may write reads the file. This is such a read, as the save's next open would
// make; the library rolls back only a journal no live writer holds.
db::DbResult<void> roll_back_hot_journal(const std::filesystem::path& path);

}  // namespace quill::app
