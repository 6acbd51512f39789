#pragma once
// The universe library as the setup screen lists it: the four shipped universes first, then
// every readable-looking folder, by name.
#include <filesystem>
#include <vector>

#include "app/error.hpp"
#include "app/universes/entry.hpp"
#include "common/result.hpp"

namespace quill::app {

// The shipped universes as entries, loaded afresh, in table order.
std::vector<UniverseEntry> builtin_entries();

// Folders that are links, whose names are not their own slug or a shipped id, and plain
// files are passed over; a folder that does not read becomes an entry with its error.
Result<std::vector<UniverseEntry>, AppError> list_library(const std::filesystem::path& library);

}  // namespace quill::app
