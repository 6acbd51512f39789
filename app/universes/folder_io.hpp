#pragma once
// File access inside the universe library that never goes through a symbolic link: folders
// are opened without following links and their files are reached relative to the open
// folder, so an id or a planted link can never lead a read, a write or a removal outside.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "common/result.hpp"

namespace quill::app {

// An open folder; closed when dropped.
class FolderHandle {
 public:
  FolderHandle() = default;
  explicit FolderHandle(int fd) : fd_(fd) {}
  ~FolderHandle();
  FolderHandle(FolderHandle&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  FolderHandle& operator=(FolderHandle&& other) noexcept;
  FolderHandle(const FolderHandle&) = delete;
  FolderHandle& operator=(const FolderHandle&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_ = -1;
};

// Opens a folder; a path whose last part is a symbolic link is refused (ELOOP / ENOTDIR).
Result<FolderHandle, std::error_code> open_folder_no_follow(const std::filesystem::path& folder);
// Opens the library folder itself, which the user may have placed behind a link.
Result<FolderHandle, std::error_code> open_library_folder(const std::filesystem::path& library);

enum class EntryKind { Folder, File, Other };  // Other: links, devices, sockets, ...

struct FolderEntry {
  std::string name;
  EntryKind kind = EntryKind::Other;
};

// The folder's entries in the order the system lists them ("." and ".." left out), each
// examined without following links.
Result<std::vector<FolderEntry>, std::error_code> list_folder(const FolderHandle& folder);

// What reading one file of a folder gave.
struct FileText {
  bool exists = false;              // the name is there (possibly as a link or a folder)
  std::optional<std::string> text;  // the bytes when it is a regular file that reads as UTF-8
  std::string error;                // why there is no text, when the name is there
  bool too_large = false;           // longer than the reader allows (and not read past that)
};
FileText read_text_file(const FolderHandle& folder, std::string_view name, std::size_t max_bytes);

// Creates a file that must not exist yet and writes the text into it.
std::error_code write_new_file_in(const FolderHandle& folder, std::string_view name, std::string_view text);
// Removes a file (a link itself, never what it points to).
std::error_code remove_file_in(const FolderHandle& folder, std::string_view name);
// Removes an empty sub-folder.
std::error_code remove_empty_folder_in(const FolderHandle& folder, std::string_view name);

}  // namespace quill::app
