/*
 * Loads the stored poll rows of one season and streams them into a JSON array, one object per
 * program. Constant lists pair each key with a record field, and the row list reaches the nested
 * units and last-season records through their own writers. The units writer also serves a separate
 * entry point, so a lone units member and a poll row share one format.
 */
#include "app/odds/preseason_poll.hpp"

#include "app/tables/poll_rows.hpp"
#include "common/json/out.hpp"

namespace quill {

// The four figures as one array, in the order every reader indexes them. Kept to this file:
// the lists below find it through the record's namespace.
static void write_json(json::Writer& w, const UnitProfile& units) {
  w.begin_array();
  for (double u : {units.offense, units.defense, units.rebounding, units.bench}) w.real(u);
  w.end_array();
}

}  // namespace quill

namespace quill::app {

// Writes a key and then its value, so the caller must already have an object open in the writer.
void write_units_entry(json::Writer& w, const UnitProfile& units) {
  w.key("units");
  write_json(w, units);
}

namespace {

constexpr json::Outs kPollLastOut{json::out("w", &PollLastSeason::w), json::out("l", &PollLastSeason::l),
                                  json::out("net_rank", &PollLastSeason::net_rank),
                                  json::out("finish", &PollLastSeason::finish)};

}  // namespace

static void write_json(json::Writer& w, const PollLastSeason& last) { kPollLastOut.write(w, last); }

namespace {

constexpr json::Outs kPollRowOut{json::out("rank", &PollRow::rank),
                                 json::out("program_id", &PollRow::program_id),
                                 json::out("school", &PollRow::school),
                                 json::out("conference", &PollRow::conference),
                                 json::out("prestige", &PollRow::prestige),
                                 json::out("power", &PollRow::power),
                                 json::out("units", &PollRow::units),
                                 json::out("last", &PollRow::last)};

}  // namespace

Result<Json, AppError> preseason_poll(SaveCall& call, const PollArgs& args) {
  // A failed load leaves here with its error, before any output is begun. A season without rows
  // still gives an empty array.
  QUILL_TRY(const std::vector<PollRow> rows, load_poll_rows(call.db, args.year.value_or(call.game.year)));
  json::Writer w;
  w.begin_array();
  for (const PollRow& r : rows) kPollRowOut.write(w, r);
  w.end_array();
  return json_from(w);
}

}  // namespace quill::app
