#include "app/views/standings_view.hpp"

#include <optional>
#include <string_view>

#include "app/views/standings.hpp"

namespace quill::app {

namespace {

std::string_view berth_text(ClinchStatus s) {
  switch (s) {
    case ClinchStatus::Clinched: return "clinched";
    case ClinchStatus::Alive: return "alive";
    case ClinchStatus::Eliminated: return "out";
  }
  return "out";
}

template <class T>
void member_or_null(json::Writer& w, std::string_view key, const std::optional<T>& v) {
  if (v) w.member(key, *v);
  else w.member_null(key);
}

void pair_member(json::Writer& w, std::string_view key, const WinLoss& p) {
  w.key(key);
  w.begin_array();
  w.uinteger(p.first);
  w.uinteger(p.second);
  w.end_array();
}

void write_row(json::Writer& w, const StandingsRow& r) {
  w.begin_object();
  w.member("program_id", r.program_id);
  w.member("school", r.school);
  w.member("conf_w", r.conf_w);
  w.member("conf_l", r.conf_l);
  w.member("w", r.w);
  w.member("l", r.l);
  member_or_null(w, "net_rank", r.net_rank);
  member_or_null(w, "net_prior", r.net_prior);
  w.member("points_for", r.points_for);
  w.member("points_against", r.points_against);
  pair_member(w, "quad1", r.quad1);
  w.member("conf_rem", r.conf_rem);
  pair_member(w, "last10", r.last10);
  w.member("streak", r.streak);
  if (r.berth) w.member("berth", berth_text(*r.berth));
  else w.member_null("berth");
  member_or_null(w, "net", r.net);
  member_or_null(w, "sos_rank", r.sos_rank);
  if (r.power) {
    const PowerView& p = *r.power;
    w.key("power");
    w.begin_object();
    w.member("rank", p.rank);
    w.member("rating", p.rating);
    w.member("off", p.off);
    w.member("def", p.def);
    w.member("sos", p.sos);
    w.member("sos_rank", p.sos_rank);
    w.member("luck", p.luck);
    w.end_object();
  } else {
    w.member_null("power");
  }
  w.end_object();
}

}  // namespace

Result<Json, AppError> standings(SaveCall& call, const NoArgs&) {
  auto tables = compute_standings(call.db, call.game.year);
  if (!tables) return unexpected(std::move(tables).error());
  json::Writer w;
  w.begin_array();
  for (const ConferenceStandings& k : *tables) {
    w.begin_object();
    w.member("conference_id", k.conference_id);
    w.member("name", k.name);
    w.member("abbrev", k.abbrev);
    w.member("berths", k.berths);
    member_or_null(w, "tier", k.tier);
    w.member("up", k.up);
    w.member("down", k.down);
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
