#include "app/app_log.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>

#include "app/clock.hpp"
#include "app/data_folder.hpp"
#include "app/file_io.hpp"

namespace quill::app {
namespace {
// Writers on several threads would otherwise interleave entries and race the rotation.
std::mutex log_mutex;
}  // namespace

std::string log_entry_text(std::int64_t unix_seconds, std::string_view message) {
  std::string out;
  out.reserve(message.size() + 30);
  out += '[';
  out += utc_text(unix_seconds);
  out += "] ";
  out += message;
  out += '\n';
  return out;
}

void append_app_log(std::string_view message) {
  const auto logs = recorded_logs_folder();
  if (!logs) return;
  namespace fs = std::filesystem;
  std::lock_guard lock(log_mutex);
  std::error_code ec;
  fs::create_directories(*logs, ec);
  if (ec) return;
  const int dir = ::open(logs->c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return;
  // The game and the command-line client may log into one folder at once: a lock on the
  // folder keeps one process's size check and rename from racing another's (which would
  // rotate a fresh log away over the old one). Without the lock the entry is still written.
  while (::flock(dir, LOCK_EX) != 0 && errno == EINTR) {
  }
  struct stat st {};
  if (::fstatat(dir, "app.log", &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
      static_cast<std::uintmax_t>(st.st_size) > kLogRotateBytes) {
    if (::renameat(dir, "app.log", dir, "app.old.log") != 0) {
      ::close(dir);  // the entry is lost rather than growing the log without bound
      return;
    }
  }
  // Never through a link (one planted at app.log must not make the game append elsewhere), and
  // into nothing but a regular file, opened without waiting: a FIFO in its place would hold the
  // command that logs, and the session it may hold, for good. Such a log is gone without.
  const int fd = open_regular_file_at(dir, "app.log", O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW);
  if (fd >= 0) (void)write_all_and_close(fd, log_entry_text(now_unix_seconds(), message));
  ::close(dir);  // and with it the lock
}

}  // namespace quill::app
