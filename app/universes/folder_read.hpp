#pragma once
// Reading one universe folder: programs.csv (required), conferences.csv and universe.json
// (both optional), checked as a whole. Every fault is one text for the user.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "common/result.hpp"
#include "engine/universe/universe.hpp"

namespace quill::app {

inline constexpr std::string_view kProgramsFile = "programs.csv";
inline constexpr std::string_view kConferencesFile = "conferences.csv";
inline constexpr std::string_view kMetaFile = "universe.json";

// The name from the folder's universe.json when it reads and parses, else the folder's own
// name (empty when that is not valid text).
std::string folder_display_name(const std::filesystem::path& folder);

// The checked universe of a folder, or the text of the first fault.
Result<Universe, std::string> read_universe_folder(const std::filesystem::path& folder);

// The same steps on texts in memory: the CSV import under `name`, the naming of the
// universe.json text when there is one, and the universe checks.
Result<Universe, std::string> universe_from_texts(std::string_view name, std::string_view programs,
                                                  std::optional<std::string_view> conferences,
                                                  std::optional<std::string_view> meta);

}  // namespace quill::app
