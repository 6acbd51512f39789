#include "app/save_files.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <set>
#include <system_error>

#include "app/db/open.hpp"
#include "app/save_hold.hpp"
#include "engine/text.hpp"

namespace quill::app {
namespace fs = std::filesystem;

namespace {
constexpr std::string_view kUnfinished = ".sqlite-new";
constexpr std::string_view kJournal = "-journal";
constexpr std::string_view kUnfinishedJournal = ".sqlite-new-journal";

// The saves folder's turn for work on unfinished files: made, held and judged abandoned one
// claim at a time, across processes (a lock on the folder itself, gone with its descriptor).
// A file is made first and held after, so without turns another claim or a start-up clearing
// could find it made but not yet held, take it for a crashed build's and remove it.
class FolderTurn {
 public:
  explicit FolderTurn(int fd) : fd_(fd) {}
  FolderTurn(FolderTurn&& o) noexcept : fd_(o.fd_) { o.fd_ = -1; }
  FolderTurn(const FolderTurn&) = delete;
  FolderTurn& operator=(const FolderTurn&) = delete;
  FolderTurn& operator=(FolderTurn&&) = delete;
  ~FolderTurn() {
    if (fd_ >= 0) ::close(fd_);
  }

 private:
  int fd_;
};


Result<FolderTurn, AppError> take_folder_turn(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return unexpected(AppError::file_errno(errno));
  FolderTurn turn(fd);
  while (::flock(fd, LOCK_EX) != 0) {
    if (errno != EINTR) return unexpected(AppError::file_errno(errno));
  }
  return turn;
}

}  // namespace

fs::path unfinished_save_path(const fs::path& save_path) { return fs::path(save_path.string() + "-new"); }

void remove_save_files(const fs::path& path) {
  std::error_code ec;
  fs::remove(path, ec);
  // A rollback journal left beside a file would be played into the next file of that name.
  for (const char* companion : {"-wal", "-shm", "-journal"}) fs::remove(fs::path(path.string() + companion), ec);
}

void clear_unfinished_saves(const fs::path& saves) {
  std::error_code ec;
  fs::directory_iterator it(saves, ec);
  if (ec) return;
  std::set<fs::path> unfinished;
  for (const fs::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) return;
    std::string name = it->path().filename().string();
    // A build killed while its first writes went through the rollback journal leaves that
    // journal too, and it stays when its file is gone: the file's name stands for both.
    if (name.ends_with(kUnfinishedJournal)) name.resize(name.size() - kJournal.size());
    if (name.ends_with(kUnfinished)) unfinished.insert(it->path().parent_path() / name);
  }
  if (unfinished.empty()) return;
  auto turn = take_folder_turn(saves);
  if (!turn) return;  // left for the next start
  for (const fs::path& p : unfinished) {
    // A build under way in another process holds its file; only an abandoned one is free.
    auto hold = hold_save(p, Sharing::None);
    if (hold || hold.error().kind == AppError::Kind::Damaged) remove_save_files(p);
  }
}

Result<SaveHold, AppError> claim_unfinished(const fs::path& unfinished, std::string_view trimmed_name) {
  QUILL_TRY(const FolderTurn turn, take_folder_turn(unfinished.parent_path()));
  for (int attempt = 0;; ++attempt) {
    const int fd = ::open(unfinished.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0) {
      ::close(fd);
      auto hold = hold_save(unfinished, Sharing::None);
      if (!hold) remove_save_files(unfinished);
      return hold;
    }
    if (errno != EEXIST) return unexpected(AppError::file_errno(errno));
    if (attempt > 0) return unexpected(AppError::save_exists(std::string(trimmed_name)));
    auto stale = hold_save(unfinished, Sharing::None);
    if (!stale && stale.error().kind == AppError::Kind::Refusal)
      return unexpected(AppError::save_exists(std::string(trimmed_name)));  // being built right now
    remove_save_files(unfinished);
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

db::DbResult<void> roll_back_hot_journal(const fs::path& path) {
  QUILL_TRY(db::Connection c, db::open_existing_db(path, db::Access::ReadWrite));
  return c.exec("SELECT COUNT(*) FROM sqlite_schema");
}

db::DbResult<db::Connection> open_save_read_only(const fs::path& path) {
  // Two readers may meet on a save another command is closing; they wait their turn rather
  // than leave the save out.
  return db::open_existing_db(path, db::Access::ReadOnly);
}

}  // namespace quill::app
