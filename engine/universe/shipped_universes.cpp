/*
 * Serves the league definitions built into the program and turns one into a checked Universe.
 * Lookups point into a single static table, so their results stay good while the program runs.
 * Loading parses the metadata JSON, imports the CSV texts, then lays the JSON's naming and name
 * over the imported ones and validates again; a failure at any of these steps ends in a panic.
 */
#include "engine/universe/shipped_universes.hpp"

#include <fmt/format.h>

#include <array>
#include <string>

#include "common/json/json.hpp"
#include "common/panic.hpp"
#include "engine/data/universes/universe_texts.hpp"
#include "engine/universe/universe_csv.hpp"
#include "engine/universe/universe_json.hpp"

namespace quill {
namespace {

namespace texts = data::universes;

const std::array<ShippedUniverse, 4>& table() {
  static const std::array<ShippedUniverse, 4> kTable = {{
      {"builtin", texts::fictional_d1_programs_csv, texts::fictional_d1_conferences_csv,
       texts::fictional_d1_universe_json},
      {"builtin-cities", texts::cities_programs_csv, texts::cities_conferences_csv, texts::cities_universe_json},
      {"builtin-fifty", texts::fifty_programs_csv, texts::fifty_conferences_csv, texts::fifty_universe_json},
      {"builtin-hundred", texts::hundred_programs_csv, texts::hundred_conferences_csv, texts::hundred_universe_json},
  }};
  return kTable;
}

// The fixed message first, then what went wrong, for whoever reads the crash report.
[[noreturn]] void fatal(std::string_view message, std::string_view detail) {
  panic(fmt::format("{}: {}", message, detail));
}

}  // namespace

std::span<const ShippedUniverse> shipped_universes() { return table(); }

const ShippedUniverse* find_shipped_universe(std::string_view id) {
  for (const ShippedUniverse& u : table())
    if (u.id == id) return &u;
  return nullptr;
}

Universe load_universe(const ShippedUniverse& entry) {
  auto meta = json::parse(entry.universe_json);
  if (!meta) fatal("shipped metadata is valid", meta.error());
  const json::Value* name = meta->find("name");
  // The null test must come before is_string(), so that a missing name panics with this message
  // instead of being dereferenced.
  if (!meta->is_object() || name == nullptr || !name->is_string()) fatal("shipped universes are named", entry.id);

  // The import sets default_naming() and a trimmed name; both are replaced below.
  auto imported = import_universe_csv(*name->string(), entry.programs_csv, entry.conferences_csv);
  if (!imported) fatal("shipped universe is valid", debug_problem(imported.error()));
  Universe u = std::move(imported).value();

  // A missing naming reads as null, which the naming reader refuses.
  const json::Value* naming_member = meta->find("naming");
  auto naming = naming_from_value(naming_member != nullptr ? *naming_member : json::Value());
  if (!naming) fatal("shipped naming is valid", naming.error());
  u.naming = std::move(naming).value();
  // The name as the JSON gives it: the CSV import trims the one it is handed.
  u.name = *name->string();

  // The import validated the universe with its own naming and name, so the ones put in since then
  // need this second pass.
  if (auto ok = validate_universe(u); !ok) fatal("shipped names are valid", debug_problem(ok.error()));
  return u;
}

}  // namespace quill
