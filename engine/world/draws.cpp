/*
 * Turns running sums of weights into random picks of names and places. A draw scales a uniform
 * number by the last sum and searches for its row, so the sums and last_positive must come from
 * the same build_cumulative call. The draws share the caller's rng, and reordering them changes
 * later results.
 */
#include "engine/world/draws.hpp"

#include <algorithm>
#include <cmath>

#include "engine/geo.hpp"
#include "engine/math/exp.hpp"
#include "engine/world/cumulative.hpp"

namespace quill {

// Weights 2, 0, 3 give sums 2, 2, 5: x = 2 lands on row 2 and skips the empty row 1. The min
// matters when rounding brings x up to the total and the search runs off the end.
std::size_t index_at(std::span<const double> cumulative, std::size_t last_positive, double x) {
  const auto i = static_cast<std::size_t>(std::upper_bound(cumulative.begin(), cumulative.end(), x) - cumulative.begin());
  return std::min(i, last_positive);
}

std::size_t draw_index(std::span<const double> cumulative, std::size_t last_positive, Rng& rng) {
  const double x = rng.uniform() * cumulative.back();
  return index_at(cumulative, last_positive, x);
}

std::string_view pick_name(const WeightedNames& names, Rng& rng) {
  return names.names[draw_index(names.cumulative, names.last_positive, rng)];
}

const City& pick_hometown(const WorldTables& tables, const HometownPool& pool, Rng& rng) {
  const HometownPool& chosen = rng.uniform() < 0.6 ? pool : tables.national;
  return tables.cities[draw_index(chosen.cumulative, chosen.last_positive, rng)];
}

HometownPool local_hometown_pool(std::span<const City> cities, double lat, double lon) {
  HometownPool pool;
  pool.last_positive = build_cumulative(
      cities.size(),
      [&](std::size_t i) {
        const City& c = cities[i];
        return c.weight * math::exp(-distance_miles(lat, lon, c.lat, c.lon) / 300.0);
      },
      pool.cumulative);
  return pool;
}

}  // namespace quill
