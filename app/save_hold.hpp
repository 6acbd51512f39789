#pragma once
// One writer per save across processes. A process that opens a save holds it: an advisory
// lock (flock) on the save file itself, kept for as long as the save is open. Another process
// is refused the save for writing ("this save is open in another window") but may still read
// it through read-only connections, which never ask for the hold.
//
// Why flock on the save file: SQLite locks byte ranges of the same file with POSIX record
// locks, which are per process and dropped whenever any descriptor of the file is closed in
// that process (a read-only look at the open save by the listing would drop them). flock locks
// belong to the open file description instead and do not meet POSIX record locks on Linux, so
// SQLite's own locking neither sees nor releases the hold. The hold follows the file through
// a rename (a new save moves into place while held) and goes away with it when deleted, so no
// side file can be left behind or raced.
#include <sys/types.h>

#include <filesystem>
#include <string_view>

#include "app/error.hpp"
#include "common/result.hpp"

namespace quill::app {

inline constexpr std::string_view kOpenElsewhere = "this save is open in another window";

enum class Sharing : bool {
  WithinProcess,  // another hold of this process on the file is shared
  None,           // the file must be held by no one, this process included
};

// The hold of one save file by this process; several holds of the same file within the process
// share one lock, released when the last of them goes.
class SaveHold {
 public:
  SaveHold() = default;
  SaveHold(SaveHold&& o) noexcept : key_(o.key_), held_(o.held_) { o.held_ = false; }
  SaveHold& operator=(SaveHold&& o) noexcept;
  SaveHold(const SaveHold&) = delete;
  SaveHold& operator=(const SaveHold&) = delete;
  ~SaveHold() { release(); }

  explicit operator bool() const { return held_; }
  void release();

  struct Key {
    dev_t dev = 0;
    ino_t ino = 0;
    friend auto operator<=>(const Key&, const Key&) = default;
  };

 private:
  friend Result<SaveHold, AppError> hold_save(const std::filesystem::path& path, Sharing sharing);
  Key key_{};
  bool held_ = false;
};

// Takes the hold of the regular file at `path` (a symbolic link is not followed). Errors: a
// missing file is the damaged-save error "{path} not found"; anything but a regular file is
// "{path} is not a regular file"; a file held by another process is the refusal above.
Result<SaveHold, AppError> hold_save(const std::filesystem::path& path, Sharing sharing = Sharing::WithinProcess);

}  // namespace quill::app
