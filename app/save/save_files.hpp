#pragma once
// The save files of the saves folder, and a look into one without changing it.
#include <filesystem>
#include <string>
#include <vector>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "common/result.hpp"

namespace quill::app {

struct SaveFile {
  std::string id;  // the file stem
  std::filesystem::path path;
};

// Entries whose extension is exactly "sqlite" and whose stem is non-empty valid text, in the
// order the folder lists them. A folder whose metadata cannot be read gives none; a failure
// to read the folder or an entry is the file error.
Result<std::vector<SaveFile>, AppError> list_save_files(const std::filesystem::path& saves);

// A read-only connection: no pragmas, no migrations; it waits up to 5 s on a busy file.
db::DbResult<db::Connection> open_save_read_only(const std::filesystem::path& path);

}  // namespace quill::app
