#pragma once
// One line of the universe library's list, and its JSON form.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/universe/universe.hpp"

namespace quill::app {

struct UniverseEntry {
  std::string id;
  std::string name;
  std::optional<std::string> error;  // why the folder could not be read
  std::size_t programs = 0;
  std::size_t conferences = 0;
  bool builtin = false;
  friend bool operator==(const UniverseEntry&, const UniverseEntry&) = default;
};

UniverseEntry entry_from_universe(std::string_view id, const Universe& u);
// {"id","name","builtin","programs","conferences","error"} in that order; error null when absent.
std::string universe_entry_json(const UniverseEntry& e);
// The JSON array of entries.
std::string universe_entries_json(const std::vector<UniverseEntry>& entries);

}  // namespace quill::app
