/*
 * Boils a rotation down to minute-weighted averages and a bench figure, folds those into one
 * power, and turns the gap between two powers into a win chance. Separately, it works out each
 * player's condition from recent minutes, charging for heavy loads and for games on consecutive
 * days. Nothing is stored between calls, and apply_conditions works on a copy of the roster.
 */
#include "engine/lineup.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <vector>

#include "common/panic.hpp"
#include "engine/math/exp.hpp"

namespace quill {

namespace {

// The weights add up to 1, so the term stays on the scale of the ratings; keep that sum when
// changing one. The same holds for defense_term.
double offense_term(const Player& p) {
  const auto& r = p.ratings;
  return 0.20 * r[rating::finishing] + 0.04 * r[rating::post] + 0.05 * r[rating::mid_range] +
         0.24 * r[rating::three] + 0.07 * r[rating::free_throw] + 0.13 * r[rating::handle] +
         0.15 * r[rating::passing] + 0.12 * r[rating::iq];
}

double defense_term(const Player& p) {
  const auto& r = p.ratings;
  return 0.38 * r[rating::perimeter_d] + 0.34 * r[rating::interior_d] + 0.18 * r[rating::athleticism] +
         0.10 * r[rating::iq];
}

// The two rebound weights add up to 1, and height moves the result by 1.5 per unit around 78: a
// height of 82 adds 6, one of 74 takes 6 off.
double rebounding_term(const Player& p) {
  const auto& r = p.ratings;
  return (static_cast<double>(p.height) - 78.0) * 1.5 + 0.4 * r[rating::off_rebound] + 0.6 * r[rating::def_rebound];
}

double best_overall(const Player& p) {
  double best = overall_at_position(p, kPositions[0]);
  for (std::size_t k = 1; k < kPositionCount; ++k) best = std::max(best, overall_at_position(p, kPositions[k]));
  return best;
}

// Order comes from the caller, so each place is checked before it is used as an index.
const Player& at(std::span<const Player> players, std::size_t place) {
  if (place >= players.size()) panic("rotation order outside the roster");
  return players[place];
}

}  // namespace

UnitProfile unit_profile(std::span<const Player> players, std::span<const std::size_t> order,
                         std::span<const std::uint8_t> minutes) {
  double total = 0.0;
  for (auto m : minutes) total += static_cast<double>(m);
  // With no minutes at all the three averages come out as 0 instead of dividing by zero.
  const double divisor = std::max(total, 1.0);

  double off = 0.0, def = 0.0, reb = 0.0;
  const std::size_t n = std::min(order.size(), minutes.size());
  for (std::size_t j = 0; j < n; ++j) {
    const Player& p = at(players, order[j]);
    const double m = static_cast<double>(minutes[j]);
    off += m * offense_term(p);
    def += m * defense_term(p);
    reb += m * rebounding_term(p);
  }

  UnitProfile out;
  out.offense = off / divisor;
  out.defense = def / divisor;
  out.rebounding = reb / divisor;

  // The 6th to 8th men of the order, whatever their minutes.
  if (order.size() <= 5) {
    out.bench = 25.0;
  } else {
    // An order of seven averages two men, not three.
    const std::size_t end = std::min<std::size_t>(order.size(), 8);
    double sum = 0.0;
    for (std::size_t j = 5; j < end; ++j) sum += best_overall(at(players, order[j]));
    out.bench = sum / static_cast<double>(end - 5);
  }
  return out;
}

UnitProfile side_profile(const Side& side) {
  // Places 0, 1, 2 and so on, so minutes[j] belongs to the j-th listed player and the bench is
  // whoever is listed sixth to eighth.
  std::vector<std::size_t> order(side.players.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  return unit_profile(side.players, order, side.minutes);
}

double unit_power(const UnitProfile& p) {
  // The weights add up to 0.257, so a profile of 50 in all four figures has power 50. win_chance
  // multiplies by the same 0.257, so the two constants must change together.
  return (0.108 * p.offense + 0.068 * p.defense + 0.074 * p.rebounding + 0.007 * p.bench) / 0.257;
}

double win_chance(double power, double other, bool home) {
  // Equal powers give 0.5 on a neutral floor and about 0.603 at home.
  const double x = 0.257 * (power - other) + (home ? 0.42 : 0.0);
  return 1.0 / (1.0 + math::exp(-x));
}

double home_win_chance(const UnitProfile& away, const UnitProfile& home, bool neutral) {
  return win_chance(unit_power(home), unit_power(away), !neutral);
}

std::uint8_t player_condition(std::span<const GameMinutes> history, std::int32_t today) {
  // Minutes by days back (1 = yesterday ... 4), games of one day added first, in list order.
  std::array<double, 4> by_day{};
  // Kept apart from the minutes, so that a game of 0 minutes still counts towards the streak.
  std::array<bool, 4> played{};
  for (const auto& g : history) {
    // Widened before subtracting, so that far-apart days cannot overflow 32 bits.
    const std::int64_t back = static_cast<std::int64_t>(today) - static_cast<std::int64_t>(g.day);
    if (back < 1 || back > 4) continue;
    by_day[static_cast<std::size_t>(back - 1)] += g.minutes;
    played[static_cast<std::size_t>(back - 1)] = true;
  }

  double load = 0.0;
  for (std::size_t k = 0; k < 4; ++k) {
    // The allowance grows by 30 minutes a day back: 38 minutes yesterday cost 8, while 35 two days
    // ago cost nothing.
    if (played[k]) load += std::max(0.0, by_day[k] - 30.0 * static_cast<double>(k + 1));
  }
  // Counts back from yesterday and stops at the first day off, so a rest yesterday means no
  // streak.
  int streak = 0;
  while (streak < 4 && played[static_cast<std::size_t>(streak)]) ++streak;
  // Two days running cost 6, three 12, four 18. With 38 minutes yesterday and 35 the day before,
  // condition is 100 - 8 - 6 = 86.
  const double penalty = streak >= 2 ? 6.0 * (streak - 1) : 0.0;

  const double condition = std::floor(100.0 - load - penalty);
  if (!(condition > 0.0)) return 0;  // also a load that is not a number
  return static_cast<std::uint8_t>(std::min(condition, 100.0));
}

std::vector<Player> apply_conditions(std::span<const Player> roster, const MinutesHistory& history,
                                     std::int32_t today) {
  std::vector<Player> out(roster.begin(), roster.end());
  for (Player& p : out) {
    const auto it = history.find(p.id);
    // A player missing from the history gets an empty list, which overwrites whatever condition he
    // came with.
    p.condition = it == history.end() ? player_condition({}, today) : player_condition(it->second, today);
  }
  return out;
}

}  // namespace quill
