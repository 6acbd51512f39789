/*
 * Wraps POSIX descriptor calls for listing, reading, creating and removing entries of an open
 * folder. A caller first gets a FolderHandle from one of the two open functions, and the rest
 * reach names relative to its descriptor, so they stay with that folder even if its path is
 * renamed meanwhile. System failures come back as errno values in the generic category, except in
 * read_text_file, which reports them as text.
 */
#include "app/universes/folder_io.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "app/file_io.hpp"
#include "engine/text.hpp"

namespace quill::app {
namespace {

std::error_code last_error() { return {errno, std::generic_category()}; }

std::string name_of(std::string_view name) { return std::string(name); }

}  // namespace

FolderHandle::~FolderHandle() {
  if (fd_ >= 0) ::close(fd_);
}

// Closes the descriptor held so far, then takes over the other's and leaves it at -1, so that just
// one of the two closes it. Without the self-check, assigning a handle to itself would close its
// own descriptor.
FolderHandle& FolderHandle::operator=(FolderHandle&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

Result<FolderHandle, std::error_code> open_folder_no_follow(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return unexpected(last_error());
  return FolderHandle(fd);
}

Result<FolderHandle, std::error_code> open_library_folder(const std::filesystem::path& library) {
  const int fd = ::open(library.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return unexpected(last_error());
  return FolderHandle(fd);
}

Result<std::vector<FolderEntry>, std::error_code> list_folder(const FolderHandle& folder) {
  // The listing gets a descriptor of its own; closedir closes it.
  const int fd = ::dup(folder.fd());
  if (fd < 0) return unexpected(last_error());
  // A dup shares its read position with the original, so a second listing of the same handle would
  // start at the end without the rewind below.
  DIR* dir = ::fdopendir(fd);
  if (dir == nullptr) {
    // Saved before close, which may overwrite errno.
    const auto ec = last_error();
    ::close(fd);
    return unexpected(ec);
  }
  ::rewinddir(dir);
  std::vector<FolderEntry> out;
  std::error_code failure;
  for (;;) {
    // readdir returns null both at the end and on failure; only errno tells them apart, and it is
    // left untouched at the end.
    errno = 0;
    const dirent* e = ::readdir(dir);
    if (e == nullptr) {
      if (errno != 0) failure = last_error();
      break;
    }
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    struct stat st {};
    // An entry that cannot be examined fails the whole listing, so a caller never takes a partial
    // list for the full one.
    if (::fstatat(folder.fd(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      failure = last_error();
      break;
    }
    const EntryKind kind = S_ISDIR(st.st_mode) ? EntryKind::Folder : S_ISREG(st.st_mode) ? EntryKind::File : EntryKind::Other;
    out.push_back({name, kind});
  }
  ::closedir(dir);
  if (failure) return unexpected(failure);
  return out;
}

FileText read_text_file(const FolderHandle& folder, std::string_view name, std::size_t max_bytes) {
  FileText out;
  const std::string n = name_of(name);
  struct stat st {};
  // Any failure here, a missing name included, leaves exists false with error set.
  if (::fstatat(folder.fd(), n.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    out.error = last_error().message();
    return out;
  }
  out.exists = true;
  if (!S_ISREG(st.st_mode)) {
    out.error = "not a regular file";
    return out;
  }
  // Non-blocking, so that a special file swapped in meanwhile cannot hang the read.
  const int fd = ::openat(folder.fd(), n.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    out.error = last_error().message();
    return out;
  }
  // The name may stand for another file since the first check, so the opened descriptor itself is
  // checked again.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    out.error = "not a regular file";
    ::close(fd);
    return out;
  }
  std::string bytes;
  char buf[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buf, sizeof buf);
    if (got < 0) {
      // Interrupted by a signal before any byte came: the read is simply repeated.
      if (errno == EINTR) continue;
      out.error = last_error().message();
      ::close(fd);
      return out;
    }
    if (got == 0) break;
    bytes.append(buf, static_cast<std::size_t>(got));
    // Checked after each chunk, so at most one buffer beyond the limit is held. With a limit of
    // 100000 and full reads, the second brings 131072 bytes and stops; a file of exactly 100000
    // passes.
    if (bytes.size() > max_bytes) {
      // A file that grows without end (or a huge one) is never held whole in memory.
      ::close(fd);
      out.too_large = true;
      out.error = "file too large";
      return out;
    }
  }
  ::close(fd);
  if (!valid_utf8(bytes)) {
    out.error = "not valid UTF-8 text";
    return out;
  }
  out.text = std::move(bytes);
  return out;
}

std::error_code write_new_file_in(const FolderHandle& folder, std::string_view name, std::string_view text) {
  // O_EXCL makes an existing name, even a dangling link, an error instead of overwriting it.
  const int fd = ::openat(folder.fd(), name_of(name).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return last_error();
  return write_all_and_close(fd, text);
}

std::error_code remove_file_in(const FolderHandle& folder, std::string_view name) {
  if (::unlinkat(folder.fd(), name_of(name).c_str(), 0) != 0) return last_error();
  return {};
}

std::error_code remove_empty_folder_in(const FolderHandle& folder, std::string_view name) {
  // AT_REMOVEDIR makes unlinkat act as rmdir: it fails on a folder that still has entries and on
  // anything that is not a folder.
  if (::unlinkat(folder.fd(), name_of(name).c_str(), AT_REMOVEDIR) != 0) return last_error();
  return {};
}

}  // namespace quill::app
