#pragma once
// Small whole-file reads and writes with the system's error codes.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace quill::app {

// Opens `name` (relative to the folder descriptor `dir`, or AT_FDCWD) without waiting and keeps
// it only when it is a regular file: a FIFO or a device planted under the name would otherwise
// stall the caller for good, and with it any lock the caller holds. `flags` adds O_NOFOLLOW
// where a link must not be followed. Gives -1 with errno set (ENXIO for what is no regular file).
int open_regular_file_at(int dir, const char* name, int flags, unsigned mode = 0644);

// Writes every byte to an open descriptor (retrying interrupted writes), then closes it; the
// first failure is the result.
std::error_code write_all_and_close(int fd, std::string_view text);

// The file's bytes, or none when it is not a file (a folder, say) or cannot be opened or read.
std::optional<std::string> read_file_bytes(const std::filesystem::path& path);

// Writes the text to a fresh sibling file and renames it over `path`, so that a reader never
// sees a half-written file and a failed write leaves the old one. Gives the first error.
std::error_code write_file_replacing(const std::filesystem::path& path, std::string_view text);

// A whole file written under a hidden temporary name in a folder, removed when dropped unless
// it was placed. A write that fails (a full disk) leaves nothing behind.
class StagedFile {
 public:
  StagedFile() = default;
  ~StagedFile();
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;

  // Writes the text to ".<stem>-<pid>-<n>.tmp" in the folder.
  std::error_code write(const std::filesystem::path& folder, std::string_view stem, std::string_view text);
  // Gives the staged file the name `path` only when nothing has that name yet (errc::file_exists
  // otherwise, and the staged file stays for another try).
  std::error_code place_new(const std::filesystem::path& path);

 private:
  std::filesystem::path temp_;
};

}  // namespace quill::app
