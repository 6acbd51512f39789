/*
 * Serves the conference tables of the current year as nested JSON: an array of conferences, each
 * with its own members followed by its rows. The tables come from compute_standings already
 * sorted, with places and berth status filled in, so this code only formats them. The member
 * tables fix keys and order, while rows and power figures are nested by hand.
 */
#include "app/views/standings_view.hpp"

#include <optional>
#include <string_view>

#include "app/shared/view_json.hpp"
#include "app/views/standings.hpp"
#include "common/json/out.hpp"

namespace quill::app {

namespace {

// Reached only for rows whose berth is set. read_standings sets it when a conference has berths
// but fewer than members: 12 members with 8 berths get a status on each row, 8 members with 8
// berths get none.
std::string_view berth_text(ClinchStatus s) {
  switch (s) {
    case ClinchStatus::Clinched: return "clinched";
    case ClinchStatus::Alive: return "alive";
    case ClinchStatus::Eliminated: return "out";
  }
  // Catches a value outside the three enumerators; leaving default out of the switch lets a
  // compiler warn when an enumerator is added without a case.
  return "out";
}

// The sos_rank here ranks the power ratings' schedule strength, while the row's own sos_rank comes
// from the NET figures. Luck is wins minus expected wins: 20 wins against 17.5 expected gives 2.5.
constexpr json::Outs kPowerOut{
    json::out("rank", &PowerView::rank),
    json::out("rating", &PowerView::rating),
    json::out("off", &PowerView::off),
    json::out("def", &PowerView::def),
    json::out("sos", &PowerView::sos),
    json::out("sos_rank", &PowerView::sos_rank),
    json::out("luck", &PowerView::luck)};

// A row's members before its power figures.
constexpr json::Outs kStandingsRowOut{
    json::out("program_id", &StandingsRow::program_id),
    json::out("school", &StandingsRow::school),
    json::out("conf_w", &StandingsRow::conf_w),
    json::out("conf_l", &StandingsRow::conf_l),
    json::out("w", &StandingsRow::w),
    json::out("l", &StandingsRow::l),
    json::out("net_rank", &StandingsRow::net_rank),
    json::out("net_prior", &StandingsRow::net_prior),
    json::out("points_for", &StandingsRow::points_for),
    json::out("points_against", &StandingsRow::points_against),
    json::out("quad1", [](const StandingsRow& r) { return WinLossOut{r.quad1}; }),
    json::out("conf_rem", &StandingsRow::conf_rem),
    json::out("last10", [](const StandingsRow& r) { return WinLossOut{r.last10}; }),
    json::out("streak", &StandingsRow::streak),
    json::out("berth",
              [](const StandingsRow& r) { return r.berth ? std::optional(berth_text(*r.berth)) : std::nullopt; }),
    json::out("net", &StandingsRow::net),
    json::out("sos_rank", &StandingsRow::sos_rank)};

// A conference's members before its rows.
constexpr json::Outs kConferenceOut{
    json::out("conference_id", &ConferenceStandings::conference_id),
    json::out("name", &ConferenceStandings::name),
    json::out("abbrev", &ConferenceStandings::abbrev),
    json::out("berths", &ConferenceStandings::berths),
    json::out("tier", &ConferenceStandings::tier),
    json::out("up", &ConferenceStandings::up),
    json::out("down", &ConferenceStandings::down)};

// The power key is present in each row, with null for a program that has no power rating.
void write_row(json::Writer& w, const StandingsRow& r) {
  w.begin_object();
  kStandingsRowOut.write_members(w, r);
  w.key("power");
  if (r.power) kPowerOut.write(w, *r.power);
  else w.null();
  w.end_object();
}

}  // namespace

Result<Json, AppError> standings(SaveCall& call, const NoArgs&) {
  QUILL_TRY(const std::vector<ConferenceStandings> tables, compute_standings(call.db, call.game.year));
  json::Writer w;
  w.begin_array();
  for (const ConferenceStandings& k : tables) {
    w.begin_object();
    kConferenceOut.write_members(w, k);
    w.key("rows");
    w.begin_array();
    for (const StandingsRow& r : k.rows) write_row(w, r);
    w.end_array();
    w.end_object();
  }
  w.end_array();
  return json_from(w);
}

}  // namespace quill::app
