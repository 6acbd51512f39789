/*
 * Builds a list entry from a loaded universe and writes entries as JSON, singly or as an array,
 * through one shared field table so that both forms agree.
 */
#include "app/universes/entry.hpp"

#include "common/json/json.hpp"
#include "common/json/out.hpp"

namespace quill::app {
namespace {

// The keys come out in this order, which differs from the struct's, where error stands third.
constexpr json::Outs kUniverseEntryOut{
    json::out("id", &UniverseEntry::id),
    json::out("name", &UniverseEntry::name),
    json::out("builtin", &UniverseEntry::builtin),
    json::out("programs", &UniverseEntry::programs),
    json::out("conferences", &UniverseEntry::conferences),
    json::out("error", &UniverseEntry::error)};

}  // namespace

UniverseEntry entry_from_universe(std::string_view id, const Universe& u) {
  // Filled by position in the struct's order: no error, then the two counts, and builtin false,
  // which a caller must set itself for a built-in universe.
  return UniverseEntry{std::string(id), u.name, std::nullopt, u.programs.size(), u.conferences.size(), false};
}

std::string universe_entry_json(const UniverseEntry& e) {
  json::Writer w;
  kUniverseEntryOut.write(w, e);
  return w.take();
}

std::string universe_entries_json(const std::vector<UniverseEntry>& entries) {
  json::Writer w;
  w.begin_array();
  for (const UniverseEntry& e : entries) kUniverseEntryOut.write(w, e);
  w.end_array();
  return w.take();
}

}  // namespace quill::app
