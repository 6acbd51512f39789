#pragma once
// The off-season growth of one player taken apart: how many overall points his potential, the
// staff, the development money, the facilities, his playing time, the roll and the rating
// ceiling each added, from the inputs the season advance kept for the user's players.
#include <cstdint>

#include "engine/ratings.hpp"

namespace quill {

// The inputs kept for one player (a growth_factors row).
struct GrowthInputs {
  std::int32_t staff = 20;       // staff development rating
  std::int64_t budget = 0;       // development money in dollars
  std::uint8_t practice = 0;     // effective facility levels
  std::uint8_t performance = 0;
  double share = 0.0;            // his share of the team's minutes last season
  double roll = 1.0;
  double ceiling = 0.0;          // points the ceiling took back, 0 or below
};

// The staff and money parts of the development multiplier m = 1 + 0.2 s zs + 0.2 s zm, with
// zs = 0.7 (staff - 50) / 30, zm = 0.3 (effect - 50) / 30 and s = 1 / max(|zs + zm|, 1): the
// two share the multiplier's clamp in proportion.
struct DevelopmentParts {
  double staff = 1.0;  // 1 + 0.2 s zs
  double money = 1.0;  // 1 + 0.2 s zm
  double zs = 0.0;
  double zm = 0.0;
  double s = 1.0;
};
DevelopmentParts development_parts(std::int32_t staff, std::int64_t budget);

// 1 + 0.08 (min(level, 5) - 2): the growth factor of one facility level.
double facility_level_multiplier(std::uint8_t level);

struct GrowthPoints {
  double grade = 0.0;
  double staff = 0.0;
  double budget = 0.0;
  double facility = 0.0;
  double play = 0.0;
  double roll = 0.0;
  double ceiling = 0.0;
};

struct GrowthBreakdown {
  GrowthPoints points;
  double gain = 0.0;  // the seven points added in their order
  double staff = 1.0;
  double budget = 1.0;
  double facility = 1.0;
  double play = 1.0;
  double roll = 1.0;
  std::uint8_t practice = 0;
  std::uint8_t performance = 0;
  double share = 0.0;
};

GrowthBreakdown growth_breakdown(Grade potential, Position position, const GrowthInputs& in);

}  // namespace quill
