#pragma once
// Writing a new universe folder into the library. A folder is always new: it is created
// exclusively under the first free id, so two writers never share one, and a write that
// fails takes its folder away again, so that a retry finds the id free.
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/error.hpp"
#include "app/universes/entry.hpp"
#include "app/universes/folder_io.hpp"
#include "common/result.hpp"
#include "engine/universe/universe.hpp"

namespace quill::app {

struct FolderFile {
  std::string_view name;
  std::string text;
};

// Writes one file of a new folder; the tests put a failing one in its place.
using FileWriter = std::error_code (*)(const FolderHandle& folder, std::string_view name, std::string_view text);

// Held by every library write from its name check to its last file, so that two writers, in
// this process or another one on the same data folder (the game and the command-line client),
// cannot both pass the check for one name: a file lock on the library folder, which it
// creates when missing. Let go when dropped.
struct LibraryLock {
  FolderHandle folder;
};
Result<LibraryLock, AppError> lock_library_writes(const std::filesystem::path& library);

// Creates <library>/<id> for the first id of slug, slug-2, slug-3, ... that is no shipped id
// and not taken (by a folder, a file or a link), and writes the files in order. Gives the id,
// or a file error after which nothing of the new folder is left.
Result<std::string, AppError> create_universe_folder(const std::filesystem::path& library, std::string_view slug,
                                                     const std::vector<FolderFile>& files,
                                                     FileWriter write = write_new_file_in);

// The three texts of a universe's folder, in writing order.
std::vector<FolderFile> universe_folder_files(const Universe& u);

// Checks the universe, refuses a name the library already lists (ignoring ASCII case) and
// writes a new folder. The written texts are read back in memory first, and a universe that
// would not read back as written is refused with that fault before anything is written.
Result<UniverseEntry, AppError> write_universe_folder(const std::filesystem::path& library, const Universe& u,
                                                      FileWriter write = write_new_file_in);

}  // namespace quill::app
