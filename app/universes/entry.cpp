#include "app/universes/entry.hpp"

#include "common/json/json.hpp"

namespace quill::app {
namespace {

void write_entry(json::Writer& w, const UniverseEntry& e) {
  w.begin_object();
  w.member("id", e.id);
  w.member("name", e.name);
  w.member("builtin", e.builtin);
  w.member("programs", static_cast<unsigned long long>(e.programs));
  w.member("conferences", static_cast<unsigned long long>(e.conferences));
  if (e.error) {
    w.member("error", *e.error);
  } else {
    w.member_null("error");
  }
  w.end_object();
}

}  // namespace

UniverseEntry entry_from_universe(std::string_view id, const Universe& u) {
  return UniverseEntry{std::string(id), u.name, std::nullopt, u.programs.size(), u.conferences.size(), false};
}

std::string universe_entry_json(const UniverseEntry& e) {
  json::Writer w;
  write_entry(w, e);
  return w.take();
}

std::string universe_entries_json(const std::vector<UniverseEntry>& entries) {
  json::Writer w;
  w.begin_array();
  for (const UniverseEntry& e : entries) write_entry(w, e);
  w.end_array();
  return w.take();
}

}  // namespace quill::app
