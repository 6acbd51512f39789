#pragma once
// Where the universe library lies and which ids name a folder in it.
#include <filesystem>
#include <string_view>

#include "app/error.hpp"
#include "common/result.hpp"

namespace quill::app {

inline constexpr std::string_view kNotInLibrary = "that universe isn't in the library";

// <data folder>/universes; resolving it creates nothing.
Result<std::filesystem::path, AppError> universes_dir();
// One of the four shipped ids, compared exactly.
bool is_builtin_id(std::string_view id);
// True for an id that may name a library folder: its own slug and no shipped id. Only such
// ids are ever joined to the library path, so none can climb out of it.
bool is_folder_id(std::string_view id);
// Two universe names are the same when they match with ASCII letters compared without case.
bool same_universe_name(std::string_view a, std::string_view b);
// <library>/<id>, or kNotInLibrary; whether the folder exists is not checked.
Result<std::filesystem::path, AppError> universe_folder(const std::filesystem::path& library, std::string_view id);

}  // namespace quill::app
