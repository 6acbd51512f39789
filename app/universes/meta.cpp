/*
 * Reads and writes the text of universe.json; meta_json spells out the layout by hand and leaves
 * the quoting of names to append_quoted.
 */
#include "app/universes/meta.hpp"

#include "common/json/json.hpp"
#include "engine/universe/universe_json.hpp"

namespace quill::app {
namespace {

bool read_meta(json::Reader& r, Meta& out) {
  static constexpr json::Field kFields[] = {{"name", true}, {"naming", false}};
  return json::read_struct(r, "struct Meta", kFields, [&](std::size_t i) {
    return i == 0 ? r.read_string(out.name) : read_naming(r, out.naming);
  });
}

}  // namespace

Result<Meta, std::string> parse_meta(std::string_view text) {
  // The result starts out with the default naming, so a text without "naming" keeps it.
  return json::read_text<Meta>(text, read_meta, Meta{{}, default_naming()});
}

std::string meta_json(std::string_view name, const Naming& naming) {
  std::string out = "{\n  \"name\": ";
  json::append_quoted(out, name);
  out += ",\n  \"naming\": {\n";
  for (std::size_t i = 0; i < kNamingCount; ++i) {
    out += "    ";
    json::append_quoted(out, kNamingKeys[i]);
    out += ": ";
    json::append_quoted(out, naming.at(i));
    // JSON allows no comma after the last member, so the final pass writes only the line end.
    out += i + 1 < kNamingCount ? ",\n" : "\n";
  }
  out += "  }\n}\n";
  return out;
}

}  // namespace quill::app
