#include "app/save/save_files.hpp"

#include "engine/text.hpp"

namespace quill::app {
namespace fs = std::filesystem;

namespace {
constexpr int kReadOnlyBusyTimeoutMs = 5000;
}  // namespace

Result<std::vector<SaveFile>, AppError> list_save_files(const fs::path& saves) {
  std::vector<SaveFile> out;
  std::error_code ec;
  (void)fs::status(saves, ec);
  if (ec || !fs::exists(saves, ec)) return out;
  fs::directory_iterator it(saves, ec);
  if (ec) return unexpected(AppError::file(ec));
  for (const fs::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) return unexpected(AppError::file(ec));
    const fs::path& p = it->path();
    if (p.extension() != ".sqlite") continue;
    std::string stem = p.stem().string();
    if (stem.empty() || !valid_utf8(stem)) continue;
    out.push_back({std::move(stem), p});
  }
  if (ec) return unexpected(AppError::file(ec));
  return out;
}

db::DbResult<db::Connection> open_save_read_only(const fs::path& path) {
  auto c = db::Connection::open(path, SQLITE_OPEN_READONLY);
  // Two readers may meet on a save another command is closing; they wait their turn rather
  // than leave the save out.
  if (c) sqlite3_busy_timeout(c->raw(), kReadOnlyBusyTimeoutMs);
  return c;
}

}  // namespace quill::app
