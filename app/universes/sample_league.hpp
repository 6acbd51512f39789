#pragma once
// The Sample League: a small universe the user can write into the library as a starting
// point for his own. It is no shipped universe and is never loaded as one.
#include <filesystem>
#include <string>

#include "app/error.hpp"
#include "app/universes/entry.hpp"
#include "common/result.hpp"

namespace quill::app {

// Its three files, byte for byte, CR LF line ends.
std::string sample_universe_json();
std::string sample_conferences_csv();
std::string sample_programs_csv();

// Writes the Sample League into a new folder, unless the library already lists a universe
// of its name (ASCII case ignored): then that entry is the answer and nothing is written.
Result<UniverseEntry, AppError> add_sample_to_library(const std::filesystem::path& library);

}  // namespace quill::app
