/*
 * Writes a live view as one JSON object, straight through in a fixed order, with a helper for each
 * team. Every key must be followed by exactly one value, and each begin needs its matching end, so
 * missing optional values are written as null instead of being skipped.
 */
#include "engine/sim/live_view.hpp"

namespace quill {

namespace {

// Keeps the key present in both cases, so a reader finds null rather than a missing member.
void optional_id(json::Writer& w, std::string_view name, const std::optional<std::int64_t>& id) {
  w.key(name);
  if (id) w.integer(*id);
  else w.null();
}

void reals(json::Writer& w, std::string_view name, const std::array<double, 3>& values) {
  w.key(name);
  w.begin_array();
  for (double v : values) w.real(v);
  w.end_array();
}

void write_team(json::Writer& w, const TeamView& t) {
  w.begin_object();
  w.key("court");
  w.begin_array();
  for (const CourtView& c : t.court) {
    w.begin_object();
    w.member("id", static_cast<long long>(c.id));
    w.member("slot", position_name(c.slot));
    w.member("energy", c.energy);
    // std::uint8_t is normally a character type, so the cast hands the writer a plain number.
    w.member("fouls", static_cast<unsigned>(c.fouls));
    w.end_object();
  }
  w.end_array();
  w.key("bench");
  w.begin_array();
  for (const BenchView& b : t.bench) {
    w.begin_object();
    w.member("id", static_cast<long long>(b.id));
    w.member("energy", b.energy);
    w.member("fouls", static_cast<unsigned>(b.fouls));
    w.member("out", b.out);
    w.end_object();
  }
  w.end_array();
  w.member("points", static_cast<unsigned>(t.points));
  w.key("periods");
  w.begin_array();
  for (std::uint16_t p : t.periods) w.uinteger(p);
  w.end_array();
  w.member("team_fouls", static_cast<unsigned>(t.team_fouls));
  w.member("timeouts", static_cast<unsigned>(t.timeouts));
  w.key("strategy");
  write_strategy_value(w, t.strategy);
  w.key("lines");
  w.begin_array();
  for (const BoxLine& l : t.lines) write_box_line(w, l);
  w.end_array();
  w.key("guarding");
  w.begin_array();
  // The place in this array is the court slot: its third id is the man guarded by the third court
  // entry.
  for (std::int64_t id : t.guarding) w.integer(id);
  w.end_array();
  w.key("matchups");
  w.begin_array();
  for (const Matchup& m : t.matchups) {
    w.begin_object();
    w.member("defender", static_cast<long long>(m.defender));
    w.member("man", static_cast<long long>(m.man));
    w.end_object();
  }
  w.end_array();
  // The keys are "double" and "feature", though the fields are named doubled and featured.
  optional_id(w, "double", t.doubled);
  optional_id(w, "feature", t.featured);
  w.end_object();
}

}  // namespace

void write_live_view(json::Writer& w, const LiveView& v) {
  w.begin_object();
  w.member("period", static_cast<unsigned>(v.period));
  w.member("clock", v.clock);
  // An index into the teams array below, so that array must stay in away, home order.
  w.member("ball", static_cast<unsigned>(v.ball));
  w.member("over", v.over);
  w.key("teams");
  w.begin_array();
  for (const TeamView& t : v.teams) write_team(w, t);
  w.end_array();
  w.key("plays");
  w.begin_array();
  for (const Play& p : v.plays) write_play(w, p);
  w.end_array();
  w.key("calls");
  w.begin_array();
  for (PlayCall c : v.calls) w.string(enum_name(c));
  w.end_array();
  w.key("advice");
  if (v.advice) write_action(w, *v.advice);
  else w.null();
  w.member("auto_subs", v.auto_subs);
  // Without a user this is an empty array, not null.
  w.key("odds");
  w.begin_array();
  for (const PlayerOdds& o : v.odds) {
    w.begin_object();
    w.member("id", static_cast<long long>(o.id));
    w.key("odds");
    w.begin_object();
    reals(w, "mix", o.odds.mix);
    reals(w, "make", o.odds.make);
    w.member("free_throw", o.odds.free_throw);
    w.end_object();
    w.end_object();
  }
  w.end_array();
  w.key("win");
  w.begin_array();
  // One entry longer than plays: entry 0 precedes the tip-off and entry i + 1 follows play i.
  for (float p : v.win) w.real32(p);
  w.end_array();
  w.end_object();
}

std::string live_view_json(const LiveView& v) {
  json::Writer w;
  // Room for 64 KiB up front, so the text is not regrown piece by piece.
  w.reserve(64 * 1024);
  write_live_view(w, v);
  return w.take();
}

}  // namespace quill
