#pragma once
// The JSON forms of a universe and of its naming. The readers check only the JSON form; the
// universe checks come afterwards, in the commands that call them.
#include <string>
#include <string_view>
#include <vector>

#include "common/json/json.hpp"
#include "common/result.hpp"
#include "engine/universe/universe.hpp"

namespace quill {

// Reads a Naming at the reader's position: an object of the fifteen keys (unknown keys refused,
// absent ones default) or an array of up to fifteen strings.
bool read_naming(json::Reader& r, Naming& out);
bool read_conference(json::Reader& r, Conference& out);
bool read_program(json::Reader& r, Program& out);
bool read_universe(json::Reader& r, Universe& out);

Result<Universe, std::string> universe_from_value(const json::Value& value);
Result<Naming, std::string> naming_from_value(const json::Value& value);
Result<std::vector<Conference>, std::string> conferences_from_value(const json::Value& value);
Result<std::vector<Program>, std::string> programs_from_value(const json::Value& value);
// A whole Naming text (the naming column of a save): nothing but white space may follow.
Result<Naming, std::string> parse_naming_text(std::string_view text);

// The member index of a naming key, or none.
std::optional<std::size_t> match_naming_key(std::string_view key);

void naming_json(json::Writer& w, const Naming& naming);
std::string naming_json(const Naming& naming);
std::string universe_json(const Universe& u);

}  // namespace quill
