/*
 * Deletes one universe folder in stages: resolve the id to a path, open the library and the
 * folder, check the listing, then unlink the files and finally the emptied folder. Each stage
 * returns early on failure, so nothing is removed until the whole listing has passed.
 */
#include "app/universes/folder_delete.hpp"

#include <cerrno>

#include "app/library_paths.hpp"
#include "app/universes/folder_io.hpp"
#include "app/universes/folder_read.hpp"

namespace quill::app {
namespace fs = std::filesystem;
namespace {

bool is_universe_file(std::string_view name) {
  return name == kMetaFile || name == kProgramsFile || name == kConferencesFile;
}

}  // namespace

Result<void, AppError> delete_universe_folder(const fs::path& library, std::string_view id) {
  QUILL_TRY(const fs::path path, universe_folder(library, id));

  // Everything below goes through descriptors opened without following links, so neither the
  // folder nor one of its entries can lead the removal anywhere else.
  auto root = open_library_folder(library);
  if (!root) return unexpected(AppError::file(root.error()));
  auto folder = open_folder_no_follow(path);
  if (!folder) {
    // A link and a plain file can both end in these errors, so the path is looked at again: a link
    // is refused as outside the library, anything else is reported as the file error it gave.
    if (folder.error() == std::errc::too_many_symbolic_link_levels || folder.error() == std::errc::not_a_directory) {
      std::error_code ec;
      if (fs::is_symlink(fs::symlink_status(path, ec))) return unexpected(AppError::refusal(kNotInLibrary));
    }
    return unexpected(AppError::file(folder.error()));
  }
  auto entries = list_folder(*folder);
  if (!entries) return unexpected(AppError::file(entries.error()));
  // A loop of its own, ahead of the removal, so that a stray entry listed last still leaves the
  // universe files in place. An empty folder passes.
  for (const FolderEntry& e : *entries) {
    if (e.kind != EntryKind::File || !is_universe_file(e.name)) {
      return unexpected(AppError::refusal("that folder holds other files; remove it by hand"));
    }
  }
  for (const FolderEntry& e : *entries) {
    if (auto ec = remove_file_in(*folder, e.name)) return unexpected(AppError::file(ec));
  }
  // Only an empty folder can be removed this way, so a file added since the listing makes this
  // fail rather than vanish with it.
  if (auto ec = remove_empty_folder_in(*root, id)) return unexpected(AppError::file(ec));
  return {};
}

}  // namespace quill::app
