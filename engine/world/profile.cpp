// The fourteen ratings of a player around a level, shaped by his position.
#include <algorithm>
#include <cmath>

#include "engine/world/people.hpp"

namespace quill {

namespace {

// Points off the level per position, in rating order; stamina has none.
constexpr std::array<std::array<double, kRatingCount - 1>, kPositionCount> kOffsets = {{
    {-2, -16, 0, 2, 3, 6, 6, 1, -14, -8, 3, -14, 2},    // PG
    {0, -12, 2, 5, 4, 1, -2, 0, -12, -7, 3, -12, 2},    // SG
    {1, -4, 1, 1, 0, -3, -3, 0, -4, -2, 2, -3, 2},      // SF
    {3, 4, -1, -6, -4, -10, -6, 0, 4, 4, -5, 3, 0},     // PF
    {4, 7, -6, -16, -8, -15, -8, 0, 6, 5, -12, 5, -2},  // C
}};

double clamp_points(double r) { return std::clamp(r, 20.0, 80.0); }

}  // namespace

Ratings position_profile(Position position, double level, Rng& rng) {
  const double c = std::clamp(level, 25.0, 78.0);
  const double s = 50.0 + 0.3 * (c - 50.0);
  const auto& offsets = kOffsets[position_index(position)];
  const double n1 = rng.normal();
  const double n2 = rng.normal();

  std::array<double, kRatingCount> r{};
  for (std::size_t i = 0; i < kRatingCount; ++i) {
    const double n = rng.normal();
    if (i == rating::stamina) {
      r[i] = clamp_points(s + 5.0 * n);
      continue;
    }
    // Shooting moves together, and so do the athletic ratings.
    double shared = 0.0;
    if (i == rating::mid_range || i == rating::three || i == rating::free_throw) shared = 4.0 * n1;
    else if (i == rating::finishing || i == rating::perimeter_d) shared = 2.0 * n2;
    else if (i == rating::athleticism) shared = 5.0 * n2;
    r[i] = clamp_points(c + offsets[i] + shared + 5.0 * n);
  }

  // Clamping cuts ratings off; these passes pull the overall back towards the level.
  const auto& weights = position_weights(position);
  for (int pass = 0; pass < 4; ++pass) {
    double sum = 0.0;
    for (std::size_t i = 0; i < kRatingCount; ++i) sum += static_cast<double>(weights[i]) * r[i];
    const double delta = c - sum / 100.0;
    for (std::size_t i = 0; i < kRatingCount; ++i)
      if (weights[i] > 0) r[i] = clamp_points(r[i] + delta);
  }

  Ratings out{};
  for (std::size_t i = 0; i < kRatingCount; ++i) out[i] = static_cast<std::int32_t>(std::round(r[i] * 10.0));
  return out;
}

}  // namespace quill
