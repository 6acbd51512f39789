#pragma once
// Shot resolution: the shooting foul, the make, the block, the assist, the shot's spot on the
// floor and the defensive counters; and scoring, which free throws share.
#include <array>
#include <cmath>
#include <cstdint>

#include "engine/sim/outcome.hpp"
#include "engine/sim/sequence.hpp"
#include "engine/sim/shot_selection.hpp"

namespace quill {

// The shooter's defender as the make model sees him.
struct DefenderRecord {
  double d0 = 50.0;  // his defence for this zone
  double d1 = 78.0;  // his height
  double d2 = 50.0;  // the best help among the four others
  double d3 = 50.0;  // the mean passing of the shooter's teammates
  double d4 = 0.0;   // the shooter's usage share
  double h = 0.5;    // the shooter's spacing
  double k = 1.0;    // the defense's help factor
  bool zone_or_trap = false;
};

// The log-odds of a fixed base chance that depends on the zone. Each is a constant the compiler
// works out, so no library log runs for it (the library picks its log by CPU); the zone picks
// one from a table, not by a jump (it follows a draw).
template <double Rim, double Mid, double Three>
double zone_logit(Zone zone) {
  const double by_zone[3] = {logit(Rim), logit(Mid), logit(Three)};
  return by_zone[static_cast<std::size_t>(zone)];
}
inline double shooting_foul_base(Zone zone) { return zone_logit<0.23, 0.065, 0.012>(zone); }
inline double assist_base(Zone zone) { return zone_logit<0.45, 0.36, 0.78>(zone); }

// The make model's log-odds, and the chance they give.
double make_log_odds(Zone zone, PlaySet set, const Effective& shooter, const DefenderRecord& rec, bool home_court,
                     bool late_timeout);
double make_chance(Zone zone, PlaySet set, const Effective& shooter, const DefenderRecord& rec, bool home_court,
                   bool late_timeout);

// A spot coordinate, at least 0.5 feet, rounded to a tenth (halves away from zero): the same
// bits as std::round(v * 10) / 10 without the library call. For w = v * 10 >= 5 (below 2^51),
// w + 0.5 is exact or, just below a power of two, rounds to that power, which floor keeps.
inline double spot_tenth(double v) { return std::floor(v * 10.0 + 0.5) / 10.0; }

// Where the shot was taken, from the play hash (x across, y from the baseline, in feet).
std::array<float, 2> shot_spot(PlayHash hash, Zone zone, PlaySet set, bool heave);

namespace shot_spot_detail {
// A spot clamped to the floor and rounded to tenths.
std::array<float, 2> spot_of(double x, double y);
// The spot `r` feet from the basket at `theta` degrees, on the `side` (-1 or 1): from the
// engine's own sin and cos where they give the library's spot for sure, else from the
// library's (always, with library_only).
std::array<float, 2> spot_on_arc(double r, double theta, double side, bool library_only = false);
}  // namespace shot_spot_detail

// Resolves the chosen shot; ends the possession (Over) or gives an offensive rebound.
Outcome resolve_shot(SimState& s, const Sequence& q, const ShotChoice& c);

// Records a made basket and its assist; gives the index of the new shot play for the caller
// to complete. `mates_passing` is the mean passing of the shooter's four teammates, as the
// shot's defender record has it (d3).
std::size_t record_made_shot(SimState& s, const Sequence& q, std::size_t shooter, Zone zone, PlaySet set,
                             double mates_passing);

// Points for `side` by its player `scorer` (player index): score, period, box line, runs,
// plus-minus. Inline: a made free throw's points are added in the free throws' own code.
inline void add_points(SimState& s, std::uint8_t side, std::size_t scorer, std::uint32_t points) {
  TeamState& t = s.teams[side];
  TeamState& o = s.teams[other_side(side)];
  t.points += points;
  t.period_points.back() = static_cast<std::uint16_t>(t.period_points.back() + points);
  t.lines[scorer].pts += points;
  t.run_against = 0;
  o.run_against += points;
  const auto p = static_cast<std::int32_t>(points);
  for (std::size_t idx : t.lineup) t.lines[idx].pm += p;
  for (std::size_t idx : o.lineup) o.lines[idx].pm -= p;
}

}  // namespace quill
