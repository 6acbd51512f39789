#include "app/file_io.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <fstream>
#include <iterator>

#include <fmt/core.h>

namespace quill::app {
namespace {

std::error_code last_errno() { return {errno, std::generic_category()}; }

std::atomic<unsigned> temp_counter{0};

}  // namespace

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
  // A folder opens as a stream and then throws on the first read: only a file is read.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  try {
    std::string out((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return out;
  } catch (const std::ios_base::failure&) {
    return std::nullopt;  // a read error while reading
  }
}

std::error_code write_file_replacing(const std::filesystem::path& path, std::string_view text) {
  // A name of its own per writer: two writers at once must not share one temporary file.
  auto temp = path;
  temp += fmt::format(".{}-{}.tmp", ::getpid(), temp_counter.fetch_add(1));
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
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
