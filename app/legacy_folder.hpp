#pragma once
// Moving the data folder of an earlier installation into place at start-up.
#include <filesystem>
#include <string>
#include <system_error>

namespace quill::app {

enum class MoveOutcome { Nothing, Moved, Failed };

struct LegacyMove {
  MoveOutcome outcome = MoveOutcome::Nothing;
  std::string error;  // the system's text, when failed
};

std::error_code rename_folder(const std::filesystem::path& from, const std::filesystem::path& to);
std::error_code remove_folder(const std::filesystem::path& folder);

// The two file-system steps that can fail for reasons a test cannot arrange (another volume,
// a folder in use), so that tests can stand in for them.
struct FolderOps {
  std::error_code (*rename)(const std::filesystem::path& from, const std::filesystem::path& to) = rename_folder;
  std::error_code (*remove)(const std::filesystem::path& folder) = remove_folder;
};

// Copies a folder tree: folders (not links to folders) recursively, everything else as a
// file, replacing files of the same name unless `replace` is false (then they are kept).
// Stops at the first failure; what was copied stays.
std::error_code copy_dir_all(const std::filesystem::path& from, const std::filesystem::path& to, bool replace = true);

// The sibling folder a copy is built in before it is renamed into place; while it exists, a
// move is unfinished and the next start tries again.
std::filesystem::path staging_folder(const std::filesystem::path& data);

// When the data folder does not exist, moves the first existing legacy sibling into place:
// a rename, else a copy into the staging folder renamed into place once complete, then the
// legacy folder removed. When an earlier copy was left unfinished (the staging folder is
// still there), the legacy folder is copied into the data folder again, keeping the files
// written there since, and then removed.
LegacyMove move_legacy_folder(const std::filesystem::path& data, const FolderOps& ops = {});

}  // namespace quill::app
