#include "app/save/save_files.hpp"

#include "app/save/save_hold.hpp"
#include "engine/text.hpp"

namespace quill::app {
namespace fs = std::filesystem;

namespace {
constexpr int kReadOnlyBusyTimeoutMs = 5000;
constexpr std::string_view kUnfinished = ".sqlite-new";
}  // namespace

fs::path unfinished_save_path(const fs::path& save_path) { return fs::path(save_path.string() + "-new"); }

void remove_save_files(const fs::path& path) {
  std::error_code ec;
  fs::remove(path, ec);
  fs::remove(fs::path(path.string() + "-wal"), ec);
  fs::remove(fs::path(path.string() + "-shm"), ec);
}

void clear_unfinished_saves(const fs::path& saves) {
  std::error_code ec;
  fs::directory_iterator it(saves, ec);
  if (ec) return;
  std::vector<fs::path> unfinished;
  for (const fs::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) return;
    if (it->path().filename().string().ends_with(kUnfinished)) unfinished.push_back(it->path());
  }
  for (const fs::path& p : unfinished) {
    // A build under way in another process holds its file; only an abandoned one is free.
    auto hold = hold_save(p, Sharing::None);
    if (hold || hold.error().kind == AppError::Kind::Damaged) remove_save_files(p);
  }
}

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
    // The entry itself, never what a link leads to: a FIFO would hang the reader for good.
    if (it->symlink_status(ec).type() != fs::file_type::regular || ec) {
      ec.clear();
      continue;
    }
    std::string stem = p.stem().string();
    if (stem.empty() || !valid_utf8(stem)) continue;
    out.push_back({std::move(stem), p});
  }
  if (ec) return unexpected(AppError::file(ec));
  return out;
}

db::DbResult<db::Connection> open_save_read_only(const fs::path& path) {
  auto c = db::Connection::open(path, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW);
  // Two readers may meet on a save another command is closing; they wait their turn rather
  // than leave the save out.
  if (c) sqlite3_busy_timeout(c->raw(), kReadOnlyBusyTimeoutMs);
  return c;
}

}  // namespace quill::app
