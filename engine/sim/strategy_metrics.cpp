/*
 * Turns summed game totals into a list of team figures and per-game player lines, and writes the
 * result as JSON. The table kStrategyMetrics drives both: each row pairs its texts with a function
 * that computes the value from the totals. strategy_metrics calls those functions in row order and
 * keeps a pointer to the row beside each value, and write_projection_json reads the texts back
 * through that pointer. The table lives for the whole program, so a Projection can be copied or
 * kept without its pointers going stale.
 */
#include "engine/sim/strategy_metrics.hpp"

#include <algorithm>

#include "engine/enum_names.hpp"

namespace quill {

// The names stand in the order in which the enumerators are declared, so a change to the enum has
// to be made here too. Both specializations must come before the first use of enum_name on their
// types, which is in write_projection_json.
template <>
struct EnumNames<MetricGroup> {
  static constexpr std::array<std::string_view, 4> names = {"season", "offense", "shots", "defense"};
};
template <>
struct EnumNames<MetricKind> {
  static constexpr std::array<std::string_view, 3> names = {"pct", "share", "per"};
};

namespace {

// A count's place in the totals' box (the stat table's counts fgm .. pts), by its name.
consteval std::size_t box_at(std::string_view name) {
  // Both ends are included, and subtracting kStatFgm makes the first count place 0, whatever
  // stands before it in the stat table.
  for (std::size_t i = kStatFgm; i <= kStatPts; ++i) {
    if (kStatColumns[i].season == name) return i - kStatFgm;
  }
  // Reached only when no column has the name. A throw cannot be part of a constant evaluation, so
  // a misspelled name stops the build instead of reading a wrong count.
  throw "not a count of the box";
}

// Unscoped, so that own and opp can index the box arrays without a cast. The places are looked up
// at compile time and follow the stat table if its columns are reordered.
enum Box : std::size_t {
  Fgm = box_at("fgm"),
  Fga = box_at("fga"),
  Tpm = box_at("tpm"),
  Tpa = box_at("tpa"),
  Ftm = box_at("ftm"),
  Fta = box_at("fta"),
  Orb = box_at("orb"),
  Drb = box_at("drb"),
  Ast = box_at("ast"),
  Stl = box_at("stl"),
  Blk = box_at("blk"),
  Tov = box_at("tov"),
  Pf = box_at("pf"),
  Pts = box_at("pts"),
};

// The test is also false for a denominator that is not a number, so that gives 0 as well. A side
// without games or attempts therefore gets zeros, not infinities.
double q(double num, double den) { return den > 0.0 ? num / den : 0.0; }

double own(const ProjectionTotals& t, Box b) { return t.box[b]; }
double opp(const ProjectionTotals& t, Box b) { return t.opp_box[b]; }
// The enumerator's value is the index and is not checked against the array, so the order of
// PlaySet must match the order in which the totals were summed. The same holds for zone below.
double set(const std::array<double, kSetCount>& sets, PlaySet s) { return sets[static_cast<std::size_t>(s)]; }
double zone(const std::array<double, kZoneCount>& zones, Zone z) { return zones[static_cast<std::size_t>(z)]; }
// Adds exactly three entries: a further zone would be missing from this sum, and so from the
// denominator of the zone shares, until it is added here. set_total walks its whole array instead.
double zone_total(const std::array<double, kZoneCount>& z) { return z[0] + z[1] + z[2]; }
double set_total(const std::array<double, kSetCount>& s) {
  double sum = 0.0;
  for (double v : s) sum += v;
  return sum;
}
// A share of the side's shots by set, the quotient taken before the factor 100.
double set_share(const ProjectionTotals& t, double count) { return q(count, set_total(t.sets)) * 100.0; }
// With 30 shots at the rim out of 120 in the three zones, this gives 0.25 and then 25.
double zone_share(const ProjectionTotals& t, Zone z) { return q(zone(t.zones, z), zone_total(t.zones)) * 100.0; }

using G = MetricGroup;
using K = MetricKind;

}  // namespace

// Row order is the order of the figures and of the JSON array. A missing row would still compile
// but leave a null function pointer for strategy_metrics to call, so kMetricCount must change
// together with the rows. Pct rows return the bare quotient, while Share rows carry the factor
// 100. For example, 40 baskets, 10 of them threes, on 80 attempts give an eFG% of (5 + 40) / 80 =
// 0.5625. Whether 100 is applied before or after the division can change the last bit, which the
// exact comparison of figures would notice.
const std::array<Metric, kMetricCount> kStrategyMetrics = {{
    {"win", "Win%", "Share of games won", G::Season, K::Pct, false,
     [](const ProjectionTotals& t) { return q(t.wins, t.games); }},
    {"margin", "Margin", "Point margin per game", G::Season, K::Per, false,
     [](const ProjectionTotals& t) { return q(own(t, Pts) - opp(t, Pts), t.games); }},
    {"net", "NetRtg", "Point margin per 100 possessions", G::Season, K::Per, false,
     [](const ProjectionTotals& t) { return q((own(t, Pts) - opp(t, Pts)) * 100.0, t.possessions); }},
    {"pace", "Pace", "Possessions per game", G::Season, K::Per, false,
     [](const ProjectionTotals& t) { return q(t.possessions, t.games); }},
    {"ortg", "ORtg", "Points per 100 possessions", G::Offense, K::Per, false,
     [](const ProjectionTotals& t) { return q(own(t, Pts) * 100.0, t.possessions); }},
    {"efg", "eFG%", "Effective field goal pct", G::Offense, K::Pct, false,
     [](const ProjectionTotals& t) { return q(own(t, Tpm) * 0.5 + own(t, Fgm), own(t, Fga)); }},
    {"tov", "TOV%", "Turnovers per 100 possessions", G::Offense, K::Share, true,
     [](const ProjectionTotals& t) { return q(own(t, Tov) * 100.0, t.possessions); }},
    {"orb", "ORB%", "Offensive rebound pct", G::Offense, K::Share, false,
     [](const ProjectionTotals& t) { return q(own(t, Orb) * 100.0, own(t, Orb) + opp(t, Drb)); }},
    {"ftr", "FTr", "Free throws attempted per field goal attempt", G::Offense, K::Pct, false,
     [](const ProjectionTotals& t) { return q(own(t, Fta), own(t, Fga)); }},
    {"three_rate", "3PAr", "Threes per field goal attempt", G::Offense, K::Pct, false,
     [](const ProjectionTotals& t) { return q(own(t, Tpa), own(t, Fga)); }},
    {"three", "3P%", "Three-point pct", G::Offense, K::Pct, false,
     [](const ProjectionTotals& t) { return q(own(t, Tpm), own(t, Tpa)); }},
    {"ast_rate", "AST%", "Share of made baskets assisted", G::Offense, K::Share, false,
     [](const ProjectionTotals& t) { return q(own(t, Ast) * 100.0, own(t, Fgm)); }},
    {"rim", "Rim", "Share of shots at the rim", G::Shots, K::Share, false,
     [](const ProjectionTotals& t) { return zone_share(t, Zone::Rim); }},
    {"mid", "Mid", "Share of shots from mid-range", G::Shots, K::Share, false,
     [](const ProjectionTotals& t) { return zone_share(t, Zone::Mid); }},
    {"deep", "Three", "Share of shots from three", G::Shots, K::Share, false,
     [](const ProjectionTotals& t) { return zone_share(t, Zone::Three); }},
    {"pnr", "P&R", "Shots out of the pick and roll, the roll included", G::Shots, K::Share, false,
     [](const ProjectionTotals& t) {
       // The two counts are added before the single division: 10 and 5 shots out of 100 give 15.
       return set_share(t, set(t.sets, PlaySet::PickAndRoll) + set(t.sets, PlaySet::Roll));
     }},
    {"kick", "Kick-out", "Shots off a kick-out", G::Shots, K::Share, false,
     [](const ProjectionTotals& t) { return set_share(t, set(t.sets, PlaySet::KickOut)); }},
    {"post", "Post", "Shots out of the post", G::Shots, K::Share, false,
     [](const ProjectionTotals& t) { return set_share(t, set(t.sets, PlaySet::PostUp)); }},
    {"iso", "Iso", "Shots out of an isolation", G::Shots, K::Share, false,
     [](const ProjectionTotals& t) { return set_share(t, set(t.sets, PlaySet::Isolation)); }},
    {"spot", "Spot-up", "Catch-and-shoot shots", G::Shots, K::Share, false,
     [](const ProjectionTotals& t) { return set_share(t, set(t.sets, PlaySet::SpotUp)); }},
    {"break", "Transition", "Shots on the break", G::Shots, K::Share, false,
     [](const ProjectionTotals& t) { return set_share(t, set(t.sets, PlaySet::Transition)); }},
    {"putback", "Putback", "Offensive rebounds put back up", G::Shots, K::Share, false,
     [](const ProjectionTotals& t) { return set_share(t, set(t.sets, PlaySet::Putback)); }},
    {"drtg", "DRtg", "Points allowed per 100 possessions", G::Defense, K::Per, true,
     [](const ProjectionTotals& t) { return q(opp(t, Pts) * 100.0, t.opp_possessions); }},
    {"opp_efg", "Opp eFG%", "Opponent effective field goal pct", G::Defense, K::Pct, true,
     [](const ProjectionTotals& t) { return q(opp(t, Tpm) * 0.5 + opp(t, Fgm), opp(t, Fga)); }},
    {"opp_tov", "Opp TOV%", "Opponent turnovers per 100 possessions", G::Defense, K::Share, false,
     [](const ProjectionTotals& t) { return q(opp(t, Tov) * 100.0, t.opp_possessions); }},
    {"drb", "DRB%", "Defensive rebound pct", G::Defense, K::Share, false,
     [](const ProjectionTotals& t) { return q(own(t, Drb) * 100.0, own(t, Drb) + opp(t, Orb)); }},
    {"opp_ftr", "Opp FTr", "Opponent free throws per field goal attempt", G::Defense, K::Pct, true,
     [](const ProjectionTotals& t) { return q(opp(t, Fta), opp(t, Fga)); }},
    {"opp_three_rate", "Opp 3PAr", "Opponent threes per field goal attempt", G::Defense, K::Pct, true,
     [](const ProjectionTotals& t) { return q(opp(t, Tpa), opp(t, Fga)); }},
    {"opp_rim", "Opp Rim", "Share of opponent shots at the rim", G::Defense, K::Share, true,
     [](const ProjectionTotals& t) { return q(zone(t.opp_zones, Zone::Rim), zone_total(t.opp_zones)) * 100.0; }},
    {"opp_break", "Opp Transition", "Share of opponent shots on the break", G::Defense, K::Share, true,
     [](const ProjectionTotals& t) {
       // Written out because set_share divides by the side's own shots, and this row needs the
       // opponent's sets both above and below the line.
       return q(set(t.opp_sets, PlaySet::Transition), set_total(t.opp_sets)) * 100.0;
     }},
    {"pf", "PF", "Fouls per game", G::Defense, K::Per, true,
     [](const ProjectionTotals& t) { return q(own(t, Pf), t.games); }},
}};

Projection strategy_metrics(const ProjectionTotals& totals) {
  Projection p;
  // 1. the table's rows in order
  p.figures.reserve(kStrategyMetrics.size());
  // Stores the address of the table's own row, so the loop variable must stay a reference; a copy
  // would leave the pointer dangling.
  for (const Metric& m : kStrategyMetrics) p.figures.push_back(Figure{&m, m.value(totals)});
  // 2. every player per game of the side
  const double g = totals.games;
  p.players.reserve(totals.players.size());
  for (const PlayerTotals& pt : totals.players) {
    // Only the id is set here; the averages start at 0 from their member defaults and stay so when
    // no games were counted, which keeps the player in the list with a line of zeros.
    PlayerFigures f{pt.player_id};
    if (g > 0.0) {
      // Seconds to minutes, then per game: 147600 seconds over 82 games are 2460 minutes, or 30 a
      // game.
      f.mpg = pt.seconds / 60.0 / g;
      f.ppg = pt.points / g;
      f.fga = pt.fga / g;
      f.tpa = pt.tpa / g;
      f.apg = pt.assists / g;
    }
    p.players.push_back(f);
  }
  // 3. the number of games, floored, capped and truncated
  p.games = static_cast<std::uint32_t>(std::clamp(totals.games, 0.0, 4294967295.0));
  return p;
}

// Members are written in a fixed order, and both arrays appear even when empty.
void write_projection_json(json::Writer& w, const Projection& p) {
  w.begin_object();
  w.member("games", static_cast<unsigned>(p.games));
  w.key("figures");
  w.begin_array();
  for (const Figure& f : p.figures) {
    w.begin_object();
    // The row pointer is followed without a check, so a default-made Figure, whose metric is null,
    // must not get here.
    w.member("key", f.metric->key);
    w.member("label", f.metric->label);
    w.member("title", f.metric->title);
    w.member("group", enum_name(f.metric->group));
    w.member("kind", enum_name(f.metric->kind));
    w.member("lower", f.metric->lower);
    // Written as computed, with no rounding or scaling, so a reader needs "kind" to tell the
    // fraction 0.5 from the share 50.
    w.member("value", f.value);
    w.end_object();
  }
  w.end_array();
  w.key("players");
  w.begin_array();
  for (const PlayerFigures& f : p.players) {
    w.begin_object();
    w.member("player_id", static_cast<long long>(f.player_id));
    w.member("mpg", f.mpg);
    w.member("ppg", f.ppg);
    w.member("fga", f.fga);
    w.member("tpa", f.tpa);
    w.member("apg", f.apg);
    w.end_object();
  }
  w.end_array();
  w.end_object();
}

// Writes a key and its value but no braces, so the caller must have an object open. The null
// branch keeps the key from being left without a value when there is no projection.
void write_actual_entry(json::Writer& w, const std::optional<Projection>& p) {
  w.key("actual");
  if (p) write_projection_json(w, *p);
  else w.null();
}

}  // namespace quill
