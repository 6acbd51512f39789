#include "app/odds/preseason_poll.hpp"

#include "app/legends/json_entries.hpp"
#include "app/tables/poll_rows.hpp"
#include "app/views/view_json.hpp"

namespace quill::app {

void write_units_entry(json::Writer& w, const UnitProfile& units) {
  w.key("units");
  w.begin_array();
  for (double u : {units.offense, units.defense, units.rebounding, units.bench}) w.real(u);
  w.end_array();
}

namespace {

void write_poll_row(json::Writer& w, const PollRow& r) {
  w.begin_object();
  w.member("rank", r.rank);
  w.member("program_id", r.program_id);
  w.member("school", r.school);
  w.member("conference", r.conference);
  w.member("prestige", r.prestige);
  w.member("power", r.power);
  write_units_entry(w, r.units);
  w.key("last");
  if (r.last) {
    w.begin_object();
    w.member("w", r.last->w);
    w.member("l", r.last->l);
    write_optional_member(w, "net_rank", r.last->net_rank);
    json_finish_entry(w, "finish", r.last->finish);
    w.end_object();
  } else {
    w.null();
  }
  w.end_object();
}

}  // namespace

Result<Json, AppError> preseason_poll(SaveCall& call, const PollArgs& args) {
  auto rows = load_poll_rows(call.db, args.year.value_or(call.game.year));
  if (!rows) return unexpected(std::move(rows).error());
  json::Writer w;
  w.begin_array();
  for (const PollRow& r : *rows) write_poll_row(w, r);
  w.end_array();
  return json_from(w);
}

}  // namespace quill::app
