/*
 * Answers one command with a single JSON object of four lists for the record pages. The loads all
 * run before the writer starts, so a failing one returns its error and no half-written object.
 */
#include "app/history/records_meta.hpp"

#include "app/tables/record_book.hpp"
#include "common/json/out.hpp"

namespace quill::app {
namespace {

constexpr json::Outs kConferenceEntryOut{
    json::out("id", &ConferenceEntry::id),
    json::out("name", &ConferenceEntry::name),
    json::out("abbrev", &ConferenceEntry::abbrev)};

constexpr json::Outs kSchoolEntryOut{json::out("id", &SchoolEntry::id), json::out("school", &SchoolEntry::school)};

// The member `key`: the entries as an array of objects in the list's form.
template <class Entry, class Form>
void write_entries(json::Writer& w, std::string_view key, const std::vector<Entry>& entries, const Form& form) {
  // The key has to come before the array it names; an empty list still gives its key with an empty
  // array.
  w.key(key);
  w.begin_array();
  for (const Entry& e : entries) form.write(w, e);
  w.end_array();
}

}  // namespace

Result<Json, AppError> records_meta(SaveCall& call, const NoArgs&) {
  db::Connection& c = call.db;
  QUILL_TRY(const auto years, load_stat_years(c));
  QUILL_TRY(const auto schools, load_schools(c));
  QUILL_TRY(const auto award_years, load_award_years(c));
  QUILL_TRY(const auto conferences, load_conference_entries(c));

  json::Writer w;
  w.begin_object();
  w.key("years");
  json::write_any(w, years);
  w.key("award_years");
  json::write_any(w, award_years);
  write_entries(w, "conferences", conferences, kConferenceEntryOut);
  // Programs are written as id and school, while conferences carry a name and an abbreviation.
  write_entries(w, "programs", schools, kSchoolEntryOut);
  w.end_object();
  return json_from(w);
}

}  // namespace quill::app
