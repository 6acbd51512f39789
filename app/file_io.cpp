#include "app/file_io.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include <fmt/core.h>

namespace quill::app {
namespace {

std::error_code last_errno() { return {errno, std::generic_category()}; }

std::atomic<unsigned> temp_counter{0};

}  // namespace

int open_regular_file_at(int dir, const char* name, int flags, unsigned mode) {
  const int fd = ::openat(dir, name, flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, static_cast<mode_t>(mode));
  if (fd < 0) return -1;
  struct stat st {};
  const int err = ::fstat(fd, &st) != 0 ? errno : S_ISREG(st.st_mode) ? 0 : ENXIO;
  if (err == 0) return fd;
  ::close(fd);
  errno = err;
  return -1;
}

std::error_code write_all_and_close(int fd, std::string_view text) {
  std::error_code ec;
  const char* p = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      ec = last_errno();
      break;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  if (::close(fd) != 0 && !ec) ec = last_errno();
  return ec;
}

std::optional<std::string> read_file_bytes(const std::filesystem::path& path) {
  // Only a regular file is read (a folder, a FIFO or a device is none); a link leads on to one.
  const int fd = open_regular_file_at(AT_FDCWD, path.c_str(), O_RDONLY);
  if (fd < 0) return std::nullopt;
  std::string out;
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return std::nullopt;  // a read error while reading
    }
    if (n == 0) break;
    out.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return out;
}

std::error_code write_file_replacing(const std::filesystem::path& path, std::string_view text) {
  // A name of its own per writer: two writers at once must not share one temporary file.
  auto temp = path;
  temp += fmt::format(".{}-{}.tmp", ::getpid(), temp_counter.fetch_add(1));
  const int fd = open_regular_file_at(AT_FDCWD, temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW);
  if (fd < 0) return last_errno();
  if (auto ec = write_all_and_close(fd, text)) {
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    return ec;
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
  }
  return ec;
}

StagedFile::~StagedFile() {
  if (!temp_.empty()) ::unlink(temp_.c_str());
}

std::error_code StagedFile::write(const std::filesystem::path& folder, std::string_view stem, std::string_view text) {
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_ = folder / fmt::format(".{}-{}-{}.tmp", stem, ::getpid(), temp_counter.fetch_add(1));
  const int fd = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    temp_.clear();
    return last_errno();
  }
  return write_all_and_close(fd, text);  // a failed write is removed with the object
}

std::error_code StagedFile::place_new(const std::filesystem::path& path) {
  // A second link fails when the name is taken, where a rename would replace what is there.
  if (::link(temp_.c_str(), path.c_str()) != 0) return last_errno();
  ::unlink(temp_.c_str());
  temp_.clear();
  return {};
}

}  // namespace quill::app
