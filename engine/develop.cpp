#include "engine/develop.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "common/panic.hpp"
#include "engine/math/exp.hpp"

namespace quill {

std::int32_t grow_rating(std::int32_t old, double budget, const GrowthParams& params) {
  const double top = 800.0;
  const double soft = params.ceiling * 10.0;  // tenths
  const double span = top - soft;
  // A budget that is negative or not a number grows nothing.
  double x = budget > 0.0 ? budget : 0.0;
  double z = static_cast<double>(old);

  // Below the ceiling growth is linear.
  const double a = std::min(x, std::max(soft - z, 0.0));
  z += a;
  x -= a;

  // Above it growth follows 800 - e^(-d/span) (800 - z) up to the taper point.
  const double taper_point = top - params.taper * span;
  if (x > 0.0 && z < taper_point) {
    const double needed = span * std::log((top - z) / (params.taper * span));
    const double d = std::min(needed, x);
    z = top - math::exp(-d / span) * (top - z);
    x -= d;
  }

  // What is left counts at the taper rate. Limited in reals first so the cast is defined.
  const double grown = std::clamp(std::round(z + params.taper * x), 200.0, top);
  return std::max(static_cast<std::int32_t>(grown), old);
}

GrowthOutcome develop_player(std::span<std::int32_t> ratings, Position position, Grade potential, double growth,
                             const GrowthParams& params, Rng& rng) {
  if (ratings.size() != kRatingCount) panic(fmt::format("wrong rating set for {}", position_name(position)));
  const auto& w = position_weights(position);

  const double u1 = rng.uniform();
  const double u2 = rng.uniform();
  const double roll = (u1 + u2 - 1.0) * params.roll_spread;

  // Planned overall gain in whole points.
  const double planned = growth * static_cast<double>(12 - static_cast<int>(grade_index(potential))) * 0.5 * (1.0 + roll);

  // Spread by profile q = base + weight, scaled so the overall would rise by 10 x planned tenths.
  std::array<double, kRatingCount> q{};
  double qw = 0.0;
  for (std::size_t i = 0; i < kRatingCount; ++i) {
    q[i] = params.profile_base + static_cast<double>(w[i]);
    qw += q[i] * static_cast<double>(w[i]);
  }
  const double scale = 100.0 * planned / qw;

  GrowthOutcome out;
  std::int64_t weighted = 0;
  for (std::size_t i = 0; i < kRatingCount; ++i) {
    const double budget = q[i] * scale * 10.0;
    const std::int32_t old = ratings[i];
    const std::int32_t grown = grow_rating(old, budget, params);
    ratings[i] = grown;
    out.gains[i] = grown - old;
    weighted += static_cast<std::int64_t>(out.gains[i]) * w[i];
  }
  out.ceiling = static_cast<double>(weighted) / 1000.0 - planned;
  out.roll = 1.0 + roll;
  return out;
}

double minutes_growth_factor(double share) { return 0.9 + 0.2 * std::min(1.0, std::max(0.0, share / 0.15)); }

}  // namespace quill
