#pragma once
// The four league definitions the game carries, each as the three texts of a library folder.
// They are checked whenever they are loaded; a fault in them is a broken build and stops the
// program with a panic.
#include <span>
#include <string_view>

#include "engine/universe/universe.hpp"

namespace quill {

struct ShippedUniverse {
  std::string_view id;
  std::string_view programs_csv;
  std::string_view conferences_csv;
  std::string_view universe_json;
};

// In table order: "builtin" (the default league), "builtin-cities", "builtin-fifty",
// "builtin-hundred".
std::span<const ShippedUniverse> shipped_universes();
// The entry whose id is exactly `id` (case counts), or null.
const ShippedUniverse* find_shipped_universe(std::string_view id);

// The checked universe of an entry, built anew from its texts on every call.
Universe load_universe(const ShippedUniverse& entry);

}  // namespace quill
