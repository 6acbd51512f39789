/*
 * Builds the list of universes from two sources: the shipped ones, and the folders of the library,
 * each read in full. Folders are sorted among themselves and then appended, so shipped entries
 * stay in front whatever their names are.
 */
#include "app/universes/library_list.hpp"

#include <algorithm>
#include <system_error>

#include "app/library_paths.hpp"
#include "app/universes/folder_io.hpp"
#include "app/universes/folder_read.hpp"
#include "engine/text.hpp"
#include "engine/universe/shipped_universes.hpp"

namespace quill::app {
namespace fs = std::filesystem;

std::vector<UniverseEntry> builtin_entries() {
  std::vector<UniverseEntry> out;
  for (const ShippedUniverse& shipped : shipped_universes()) {
    UniverseEntry e = entry_from_universe(shipped.id, load_universe(shipped));
    e.builtin = true;
    out.push_back(std::move(e));
  }
  return out;
}

Result<std::vector<UniverseEntry>, AppError> list_library(const fs::path& library) {
  std::vector<UniverseEntry> user;
  std::error_code ec;
  // A library folder that does not exist yet is no error: the list then holds the shipped
  // universes alone.
  if (fs::exists(fs::status(library, ec)) && !ec) {
    auto handle = open_library_folder(library);
    if (!handle) return unexpected(AppError::file(handle.error()));
    auto entries = list_folder(*handle);
    if (!entries) return unexpected(AppError::file(entries.error()));
    for (const FolderEntry& e : *entries) {
      if (e.kind != EntryKind::Folder || !valid_utf8(e.name) || !is_folder_id(e.name)) continue;
      const fs::path folder = library / e.name;
      auto u = read_universe_folder(folder);
      if (u) {
        user.push_back(entry_from_universe(e.name, *u));
      } else {
        // One broken folder does not fail the list. It keeps its display name, so it still takes
        // part in name checks made on this list.
        user.push_back(UniverseEntry{e.name, folder_display_name(folder), u.error(), 0, 0, false});
      }
    }
  }
  // Names equal after lowercasing keep the order in which the folder was listed.
  std::stable_sort(user.begin(), user.end(), [](const UniverseEntry& a, const UniverseEntry& b) {
    return unicode_lower(a.name) < unicode_lower(b.name);
  });
  std::vector<UniverseEntry> out = builtin_entries();
  out.insert(out.end(), std::make_move_iterator(user.begin()), std::make_move_iterator(user.end()));
  return out;
}

}  // namespace quill::app
