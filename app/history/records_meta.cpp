#include "app/history/records_meta.hpp"

#include "app/tables/record_book.hpp"

namespace quill::app {
namespace {

void write_years(json::Writer& w, std::string_view key, const std::vector<std::int64_t>& years) {
  w.key(key);
  w.begin_array();
  for (std::int64_t y : years) w.integer(y);
  w.end_array();
}

}  // namespace

Result<Json, AppError> records_meta(SaveCall& call, const NoArgs&) {
  db::Connection& c = call.db;
  auto years = load_stat_years(c);
  if (!years) return unexpected(std::move(years).error());
  auto schools = load_schools(c);
  if (!schools) return unexpected(std::move(schools).error());
  auto award_years = load_award_years(c);
  if (!award_years) return unexpected(std::move(award_years).error());
  auto conferences = load_conference_entries(c);
  if (!conferences) return unexpected(std::move(conferences).error());

  json::Writer w;
  w.begin_object();
  write_years(w, "years", *years);
  write_years(w, "award_years", *award_years);
  w.key("conferences");
  w.begin_array();
  for (const ConferenceEntry& e : *conferences) {
    w.begin_object();
    w.member("id", e.id);
    w.member("name", e.name);
    w.member("abbrev", e.abbrev);
    w.end_object();
  }
  w.end_array();
  w.key("programs");
  w.begin_array();
  for (const SchoolEntry& e : *schools) {
    w.begin_object();
    w.member("id", e.id);
    w.member("school", e.school);
    w.end_object();
  }
  w.end_array();
  w.end_object();
  return json_from(w);
}

}  // namespace quill::app
