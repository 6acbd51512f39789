#pragma once
// create_save's arguments for the Fifty with a field it can fill: a quick league to create.
#include <string>
#include <string_view>

#include <fmt/core.h>

#include "common/json/json.hpp"
#include "engine/universe/shipped_universes.hpp"
#include "engine/universe/universe_json.hpp"

namespace quill::app::testing {

inline std::string fifty_create_args(std::string_view name) {
  const std::string universe = universe_json(load_universe(*find_shipped_universe("builtin-fifty")));
  std::string quoted;
  json::append_quoted(quoted, name);
  return fmt::format(R"({{"name":{},"universe":{},"rules":{{"field":32}}}})", quoted, universe);
}

}  // namespace quill::app::testing
