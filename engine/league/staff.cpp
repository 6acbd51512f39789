#include "engine/league/staff.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/float_order.hpp"

namespace quill {

namespace {
std::int64_t clamp_rating(std::int64_t v) { return std::clamp<std::int64_t>(v, 0, 100); }
}  // namespace

std::int32_t staff_pitches(std::int64_t recruiting) {
  return static_cast<std::int32_t>(1 + clamp_rating(recruiting) * 121 / 4096);
}

std::int32_t staff_scouts(std::int64_t scouting) {
  return static_cast<std::int32_t>(1 + clamp_rating(scouting) * 41 / 2048);
}

std::int32_t staff_picks(std::int64_t development) {
  const std::int64_t picks = 1 + std::max<std::int64_t>(development, 0) / 25;
  return static_cast<std::int32_t>(std::min<std::int64_t>(picks, std::numeric_limits<std::int32_t>::max()));
}

std::int32_t max_training_picks(std::span<const std::int32_t> developments) {
  std::int64_t sum = 0;
  for (const std::int32_t d : developments) sum += staff_picks(d);
  return static_cast<std::int32_t>(std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max()));
}

std::int64_t asking_salary(double mean_rating) {
  const double x = 90000.0 * std::exp2((mean_rating - 40.0) / 12.5);
  return round_half_away(std::clamp(x, 40000.0, 8000000.0) / 1000.0) * 1000;
}

}  // namespace quill
