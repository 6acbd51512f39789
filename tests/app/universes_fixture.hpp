#pragma once
// Small universes and library folders for the universe library's tests.
#include <string>
#include <string_view>
#include <vector>

#include "engine/universe/universe.hpp"
#include "engine/universe/universe_json.hpp"
#include "tests/app/router_fixture.hpp"

namespace quill::app::testing {

inline const char* kProgramsHeader = "conference,school,nickname,city,state,lat,lon,prestige,primary,secondary\n";

// Eight programs, four each in GLL and SUN: the smallest universe the checks accept.
inline Universe small_universe(std::string name) {
  Universe u{std::move(name), default_naming(), {{"GLL", "Great Lakes League"}, {"SUN", "Sun League"}}, {}};
  for (int i = 0; i < 8; ++i) {
    u.programs.push_back(Program{i < 4 ? "GLL" : "SUN", "School " + std::to_string(i), "Owls", "Town", "IL", 40.5,
                                 -89.25, static_cast<std::uint8_t>(10 + i), "#112233", "#AABBCC"});
  }
  return u;
}

// The programs.csv text of small_universe, with `extra_rows` after its eight rows.
inline std::string small_programs_csv(std::string_view extra_rows = "") {
  std::string s = kProgramsHeader;
  for (int i = 0; i < 8; ++i)
    s += std::string(i < 4 ? "GLL" : "SUN") + ",School " + std::to_string(i) + ",Owls,Town,IL,40.5,-89.25,50,#112233,#AABBCC\n";
  return s + std::string(extra_rows);
}

inline std::string universe_arg(const Universe& u) { return "{\"universe\":" + universe_json(u) + "}"; }

// The names in a folder (none when it does not exist), sorted.
inline std::vector<std::string> entries_of(const fs::path& folder) { return file_names(folder); }

// Writes a folder of the library with the given files.
inline void write_folder(const fs::path& folder, const std::vector<std::pair<std::string, std::string>>& files) {
  fs::create_directories(folder);
  for (const auto& [name, text] : files) write_text(folder / name, text);
}

}  // namespace quill::app::testing
