#pragma once
// The header of a universe folder, universe.json: the universe's display name and naming.
#include <string>
#include <string_view>

#include "common/result.hpp"
#include "engine/universe/universe.hpp"

namespace quill::app {

struct Meta {
  std::string name;
  Naming naming;  // default_naming() when the text has none
};

// An object with a required "name" and an optional "naming" (other keys skipped), or the
// array [name] or [name, naming]; only JSON white space may surround it.
Result<Meta, std::string> parse_meta(std::string_view text);

// universe.json as the library writes it: indented by two blanks, one LF after every line.
std::string meta_json(std::string_view name, const Naming& naming);

}  // namespace quill::app
