#include "app/save_hold.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <mutex>
#include <system_error>

#include <fmt/core.h>

namespace quill::app {
namespace fs = std::filesystem;
namespace {

struct Held {
  int fd = -1;
  int count = 0;
};

// The files this process holds, by device and inode. One mutex covers taking, sharing and
// releasing, so a hold let go while another is being taken never meets its own lock.
struct Registry {
  std::mutex mutex;
  std::map<SaveHold::Key, Held> held;
};

Registry& registry() {
  static Registry r;
  return r;
}


AppError not_found(const fs::path& path) { return AppError::damaged(fmt::format("{} not found", path.string())); }

}  // namespace

SaveHold& SaveHold::operator=(SaveHold&& o) noexcept {
  if (this != &o) {
    release();
    key_ = o.key_;
    held_ = o.held_;
    o.held_ = false;
  }
  return *this;
}

void SaveHold::release() {
  if (!held_) return;
  held_ = false;
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  auto it = r.held.find(key_);
  if (it == r.held.end()) return;
  if (--it->second.count > 0) return;
  ::close(it->second.fd);  // the lock goes with the last descriptor of its open file
  r.held.erase(it);
}

Result<SaveHold, AppError> hold_save(const fs::path& path, Sharing sharing) {
  // Non-blocking, so that a FIFO planted under a save's name cannot stall the open.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    const int err = errno;
    if (err == ENOENT) return unexpected(not_found(path));
    if (err == ELOOP) return unexpected(AppError::damaged(fmt::format("{} is not a regular file", path.string())));
    return unexpected(AppError::file_errno(err));
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int err = errno;
    ::close(fd);
    return unexpected(AppError::file_errno(err));
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return unexpected(AppError::damaged(fmt::format("{} is not a regular file", path.string())));
  }
  const SaveHold::Key key{st.st_dev, st.st_ino};
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  if (auto it = r.held.find(key); it != r.held.end()) {
    ::close(fd);
    if (sharing == Sharing::None) return unexpected(AppError::refusal(kOpenElsewhere));
    ++it->second.count;
  } else {
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int err = errno;
      ::close(fd);
      if (err == EWOULDBLOCK) return unexpected(AppError::refusal(kOpenElsewhere));
      return unexpected(AppError::file_errno(err));
    }
    // Deleted or replaced between the open and the lock: the name no longer leads here. (Whoever
    // deletes a save takes its hold first, so once held, the name stays this file's.)
    struct stat now {};
    if (::lstat(path.c_str(), &now) != 0 || now.st_dev != st.st_dev || now.st_ino != st.st_ino) {
      ::close(fd);
      return unexpected(not_found(path));
    }
    r.held.emplace(key, Held{fd, 1});
  }
  SaveHold hold;
  hold.key_ = key;
  hold.held_ = true;
  return hold;
}

}  // namespace quill::app
