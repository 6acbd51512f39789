/*
 * Splits one player's growth into points per cause by applying the factors in a fixed order and
 * crediting each with the change it makes. The staff and money parts come from development_parts,
 * which shares one clamp between them. Moving a factor would shift points between causes.
 */
#include "engine/league/growth_breakdown.hpp"

#include <algorithm>
#include <cmath>

#include "engine/league/budget.hpp"
#include "engine/league/evaluation.hpp"

namespace quill {

// Staff and effect both at 95 give zs 1.05 and zm 0.45; their sum of 1.5 makes s 2/3, so the parts
// become 1.14 and 1.06.
DevelopmentParts development_parts(std::int32_t staff, std::int64_t budget) {
  const std::int32_t effect = development_budget_effect(budget);
  const double zs = 0.7 * (static_cast<double>(staff) - 50.0) / 30.0;
  const double zm = 0.3 * (static_cast<double>(effect) - 50.0) / 30.0;
  // The multiplier's clamp to [-1, 1], shared by the two parts in proportion.
  const double s = 1.0 / std::max(std::fabs(zs + zm), 1.0);
  return DevelopmentParts{1.0 + 0.2 * s * zs, 1.0 + 0.2 * s * zm, zs, zm, s};
}

double facility_level_multiplier(std::uint8_t level) {
  // Level 2 is neutral; level 0 gives 0.84 and level 5 gives 1.24.
  return 1.0 + 0.08 * (static_cast<double>(std::min<int>(level, 5)) - 2.0);
}

GrowthBreakdown growth_breakdown(Grade potential, Position position, const GrowthInputs& in) {
  const double k = grade_points(potential);
  const DevelopmentParts parts = development_parts(in.staff, in.budget);
  const double s = parts.s;
  const double m = 1.0 + 0.2 * s * parts.zs + 0.2 * s * parts.zm;
  const double f = facility_growth_multiplier(position, in.practice, in.performance);
  // A share of 0.075 is neutral, and 0.15 or more earns the full 1.1.
  const double j = 0.9 + 0.2 * std::clamp(in.share / 0.15, 0.0, 1.0);
  const double v = k * m;
  const double u = v * f;

  GrowthBreakdown b;
  b.points.grade = k;
  b.points.staff = k * 0.2 * s * parts.zs;
  b.points.budget = k * 0.2 * s * parts.zm;
  b.points.facility = u - v;
  b.points.play = j * u - u;
  b.points.roll = j * u * (in.roll - 1.0);
  b.points.ceiling = in.ceiling;
  const GrowthPoints& p = b.points;
  // The terms telescope to k * m * f * j * roll, plus the ceiling.
  b.gain = p.grade + p.staff + p.budget + p.facility + p.play + p.roll + p.ceiling;
  b.staff = parts.staff;
  b.budget = parts.money;
  b.facility = f;
  b.play = j;
  b.roll = in.roll;
  b.practice = in.practice;
  b.performance = in.performance;
  b.share = in.share;
  return b;
}

}  // namespace quill
