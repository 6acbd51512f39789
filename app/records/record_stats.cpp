/*
 * Holds the table of ranked statistics and the rules that decide which lines may be ranked on
 * each. A table entry carries a function that computes its value from a line's totals and win
 * shares, or gives none, and a qualifier naming the volume the line must reach. The qualifier
 * drives three parallel switches, for the volume itself, its minimum and its column label, so a
 * new qualifier needs a case in each. Apart from the constant table there is no state, and the
 * functions can be called in any order.
 */
#include "app/records/record_stats.hpp"

#include <cmath>
#include <limits>

namespace quill::app {
namespace {

using Value = std::optional<double>;

// Exact for every 32-bit count, and sums made after the conversion cannot wrap at 2^32.
double d(std::uint32_t v) { return static_cast<double>(v); }

// A count, absent when it is 0; a ratio, absent when its denominator is 0.
Value count(std::uint32_t v) { return v == 0 ? Value{} : Value{d(v)}; }
// A zero numerator still yields a value: no steals in 20 games is 0.0 and can be ranked, while
// `count` leaves a zero total off its board.
Value ratio(double top, std::uint32_t bottom) { return bottom == 0 ? Value{} : Value{top / d(bottom)}; }
// Per 100 of his side's possessions on the floor; absent without possessions.
Value per_100(double points, const WinShares& w) {
  // The comparison is also false for NaN, which therefore gives no value. 30 points over 600
  // possessions give 5.0.
  return w.possessions > 0.0 ? Value{100.0 * points / w.possessions} : Value{};
}

constexpr std::string_view kCount = "count";
constexpr std::string_view kDec1 = "dec1";
constexpr std::string_view kAvg = "avg";

// Entries are positional, in the field order of StatDefinition. The array size is fixed by
// kRecordStatCount: an extra entry does not compile, but a missing one leaves a trailing entry
// with a null `stat_value`, so change the two together. The lambdas must stay free of captures to
// convert to plain function pointers.
const std::array<StatDefinition, kRecordStatCount> kStats = {{
    {"PPG", "Points per game", kDec1, [](const StatTotals& t, const WinShares&) { return ratio(d(t.pts), t.g); },
     Qualifier::Games, false},
    {"PTS", "Points", kCount, [](const StatTotals& t, const WinShares&) { return count(t.pts); }, Qualifier::None,
     false},
    {"RPG", "Rebounds per game", kDec1,
     [](const StatTotals& t, const WinShares&) { return ratio(d(t.orb) + d(t.drb), t.g); }, Qualifier::Games, false},
    {"REB", "Rebounds", kCount,
     [](const StatTotals& t, const WinShares&) {
       // Both parts are whole and not negative, so the exact test against 0.0 holds only when both
       // are 0.
       const double reb = d(t.orb) + d(t.drb);
       return reb == 0.0 ? Value{} : Value{reb};
     },
     Qualifier::None, false},
    {"APG", "Assists per game", kDec1, [](const StatTotals& t, const WinShares&) { return ratio(d(t.ast), t.g); },
     Qualifier::Games, false},
    {"AST", "Assists", kCount, [](const StatTotals& t, const WinShares&) { return count(t.ast); }, Qualifier::None,
     false},
    {"SPG", "Steals per game", kDec1, [](const StatTotals& t, const WinShares&) { return ratio(d(t.stl), t.g); },
     Qualifier::Games, false},
    {"STL", "Steals", kCount, [](const StatTotals& t, const WinShares&) { return count(t.stl); }, Qualifier::None,
     false},
    {"BPG", "Blocks per game", kDec1, [](const StatTotals& t, const WinShares&) { return ratio(d(t.blk), t.g); },
     Qualifier::Games, false},
    {"BLK", "Blocks", kCount, [](const StatTotals& t, const WinShares&) { return count(t.blk); }, Qualifier::None,
     false},
    {"FG%", "Field goal pct", kAvg, [](const StatTotals& t, const WinShares&) { return ratio(d(t.fgm), t.fga); },
     Qualifier::FieldGoalAttempts, false},
    {"3P%", "Three-point pct", kAvg, [](const StatTotals& t, const WinShares&) { return ratio(d(t.tpm), t.tpa); },
     Qualifier::ThreePointAttempts, false},
    {"FT%", "Free throw pct", kAvg, [](const StatTotals& t, const WinShares&) { return ratio(d(t.ftm), t.fta); },
     Qualifier::FreeThrowAttempts, false},
    {"3PM", "Three-pointers made", kCount, [](const StatTotals& t, const WinShares&) { return count(t.tpm); },
     Qualifier::None, false},
    {"ORB", "Offensive rebounds", kCount, [](const StatTotals& t, const WinShares&) { return count(t.orb); },
     Qualifier::None, false},
    {"AST/TO", "Assists per turnover (no turnovers excluded)", kDec1,
     [](const StatTotals& t, const WinShares&) { return ratio(d(t.ast), t.tov); }, Qualifier::Games, false},
    {"eFG%", "Effective field goal pct: threes count half again", kAvg,
     [](const StatTotals& t, const WinShares&) { return ratio(d(t.fgm) + 0.5 * d(t.tpm), t.fga); },
     Qualifier::FieldGoalAttempts, false},
    {"TS%", "True shooting pct: points per shot, free throws included", kAvg,
     [](const StatTotals& t, const WinShares&) {
       // 60 points on 39 field goal attempts and 25 free throws give 2 * (39 + 11) = 100, so 0.6.
       const double shots = 2.0 * (d(t.fga) + 0.44 * d(t.fta));
       return shots <= 0.0 ? Value{} : Value{d(t.pts) / shots};
     },
     Qualifier::FieldGoalAttempts, false},
    {"WS", "Win Shares", kDec1,
     [](const StatTotals& t, const WinShares& w) { return t.g == 0 ? Value{} : Value{w.win_shares}; },
     Qualifier::None, false},
    {"OBPM", "Offensive box plus/minus: points per 100 possessions over average", kDec1,
     [](const StatTotals&, const WinShares& w) { return per_100(w.offense, w); }, Qualifier::Minutes, false},
    {"DBPM", "Defensive box plus/minus: points per 100 possessions over average", kDec1,
     [](const StatTotals&, const WinShares& w) { return per_100(w.defense, w); }, Qualifier::Minutes, false},
    {"BPM", "Box plus/minus: points per 100 possessions over average", kDec1,
     [](const StatTotals&, const WinShares& w) { return per_100(w.offense + w.defense, w); }, Qualifier::Minutes,
     false},
    {"DPS", "Points saved on defense against an average defender", kDec1,
     [](const StatTotals& t, const WinShares&) { return t.dfga == 0 ? Value{} : Value{t.dsaved}; }, Qualifier::None,
     false},
    {"Opp FG%", "Opponents' field goal pct on shots he guarded (lower is better)", kAvg,
     [](const StatTotals& t, const WinShares&) { return ratio(d(t.dfgm), t.dfga); }, Qualifier::ShotsDefended,
     true},
}};

// The real volume of a line for a qualifier (games where there is none).
double raw_volume(const StatTotals& t, Qualifier q) {
  // With no default case, a compiler can warn when an enumerator is not handled; the return after
  // the switch serves only values outside the enumeration.
  switch (q) {
    case Qualifier::None:
    case Qualifier::Games: return d(t.g);
    case Qualifier::Minutes: return t.sec / 60.0;
    case Qualifier::FieldGoalAttempts: return d(t.fga);
    case Qualifier::ThreePointAttempts: return d(t.tpa);
    case Qualifier::FreeThrowAttempts: return d(t.fta);
    case Qualifier::ShotsDefended: return d(t.dfga);
  }
  return 0.0;
}

// Per team game for a season line, and the career minimum, of each qualifier.
struct Minimum {
  // Multiplied by the program's games that year to give a season line's minimum.
  double per_team_game;
  double career;
};
// For a program that played 30 games, Games asks 0.75 * 30 = 22.5, so 23 games are enough and 22
// are not; FieldGoalAttempts asks 6 * 30 = 180 attempts.
Minimum minimum(Qualifier q) {
  switch (q) {
    case Qualifier::None: return {0.0, 0.0};
    case Qualifier::Games: return {0.75, 60.0};
    case Qualifier::Minutes: return {10.0, 600.0};
    case Qualifier::FieldGoalAttempts: return {6.0, 400.0};
    case Qualifier::ThreePointAttempts: return {2.5, 150.0};
    case Qualifier::FreeThrowAttempts: return {2.0, 120.0};
    case Qualifier::ShotsDefended: return {4.0, 300.0};
  }
  return {0.0, 0.0};
}

}  // namespace

// The table lives as long as the program, so callers may keep pointers to its entries, as
// BoardOrder does.
const std::array<StatDefinition, kRecordStatCount>& record_stats() { return kStats; }

// Must name the same quantity `raw_volume` returns for the qualifier, since a board shows this
// label with volumes from `line_volume`.
std::string_view volume_label(Qualifier q) {
  switch (q) {
    case Qualifier::None:
    case Qualifier::Games: return "G";
    case Qualifier::Minutes: return "MIN";
    case Qualifier::FieldGoalAttempts: return "FGA";
    case Qualifier::ThreePointAttempts: return "3PA";
    case Qualifier::FreeThrowAttempts: return "FTA";
    case Qualifier::ShotsDefended: return "DFGA";
  }
  return "G";
}

bool qualifies(const RecordLine& line, Qualifier q) {
  if (q == Qualifier::None) return true;
  const Minimum m = minimum(q);
  // The presence of `team_games` is what marks a season line; a career line has none and takes the
  // fixed minimum.
  const double needed = line.team_games ? m.per_team_game * *line.team_games : m.career;
  // Compares the unrounded volume, so a career of 599.7 minutes misses the 600 minimum even though
  // `line_volume` gives 600 for it.
  return raw_volume(line.totals, q) >= needed;
}

std::uint32_t clamp_round_u32(double v) {
  const double r = std::round(v);
  // Written as a negation so that NaN ends here too, along with zero and negative values.
  if (!(r > 0.0)) return 0;
  // The maximum, 4294967295, is exact as a double. Larger values and infinity must stop here,
  // because converting an out-of-range double to an unsigned integer is undefined.
  if (r >= static_cast<double>(std::numeric_limits<std::uint32_t>::max())) return std::numeric_limits<std::uint32_t>::max();
  return static_cast<std::uint32_t>(r);
}

std::uint32_t line_volume(const StatTotals& totals, Qualifier q) { return clamp_round_u32(raw_volume(totals, q)); }

}  // namespace quill::app
