/*
 * Averages five ratings over up to the first eight places of the order and finds the best
 * finishing rating among the power forwards and centers in the first five. Fixed thresholds then
 * turn those figures into tempo, focus and defense, each chosen independently of the other two.
 */
#include "engine/sim/staff_strategy.hpp"

#include <algorithm>

#include "common/panic.hpp"

namespace quill {

namespace {

constexpr std::size_t kCounted = 8;  // the players whose averages decide
constexpr std::size_t kStarters = 5;

const Player& at(std::span<const Player> roster, std::size_t place) {
  if (place >= roster.size()) panic("rotation order outside the roster");
  return roster[place];
}

}  // namespace

Strategy staff_strategy(std::span<const Player> roster, std::span<const std::size_t> order) {
  const std::size_t used = std::min(kCounted, order.size());
  double athleticism = 0.0, three = 0.0, interior = 0.0, perimeter = 0.0, stamina = 0.0;
  for (std::size_t j = 0; j < used; ++j) {
    const auto& r = at(roster, order[j]).ratings;
    athleticism += r[rating::athleticism];
    three += r[rating::three];
    interior += r[rating::interior_d];
    perimeter += r[rating::perimeter_d];
    stamina += r[rating::stamina];
  }
  if (used > 0) {
    const double n = static_cast<double>(used);
    athleticism /= n;
    three /= n;
    interior /= n;
    perimeter /= n;
    stamina /= n;
  }

  // The best finisher among the starting bigs.
  double big = 0.0;
  // Tells a big rated 0 from no big at all. Without one, big stays 0, so Inside is out of reach.
  bool any_big = false;
  for (std::size_t j = 0; j < std::min(kStarters, order.size()); ++j) {
    const Player& p = at(roster, order[j]);
    if (p.listed != Position::PF && p.listed != Position::C) continue;
    const double f = p.ratings[rating::finishing];
    if (!any_big || f > big) big = f;
    any_big = true;
  }

  Strategy s;
  if (athleticism >= 61.5) s.tempo = Tempo::Fast;
  else if (athleticism < 51.5) s.tempo = Tempo::Slow;
  else s.tempo = Tempo::Normal;

  // Shooting must also come close to the best big: three 57 with big 62 fails 57 > 58, and 57 is
  // too high for Inside, giving Balanced.
  if (three >= 56.0 && three > big - 4.0) s.focus = Focus::Perimeter;
  else if (big >= 62.0 && three < 50.0) s.focus = Focus::Inside;
  else s.focus = Focus::Balanced;

  if (athleticism >= 63.0 && stamina >= 55.0) s.defense = Defense::Press;
  else if (interior > perimeter + 6.0) s.defense = Defense::Zone;
  else s.defense = Defense::Man;
  return s;
}

}  // namespace quill
