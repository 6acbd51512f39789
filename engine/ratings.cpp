/*
 * Turns names into positions and grades, and lists of ratings into single figures. Both overalls
 * use the same position weights, but overall_rating stays in integers and rounds, while
 * overall_at_position works in reals and takes off penalties for distance and height. Staff
 * figures use no weights.
 */
#include "engine/ratings.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "common/panic.hpp"
#include "engine/records/side.hpp"

namespace quill {

Result<Position, std::string> parse_position(std::string_view text) {
  if (auto p = enum_from_name<Position>(text)) return *p;
  return unexpected(fmt::format("unknown position: {}", text));
}

Result<Grade, std::string> parse_grade(std::string_view text) {
  if (auto g = enum_from_name<Grade>(text)) return *g;
  return unexpected(fmt::format("unknown grade: {}", text));
}

namespace {
// Floor division: the sum is never negative for valid ratings, but the rule is floor.
std::int32_t floor_div(std::int32_t a, std::int32_t b) {
  // Integer division cuts toward zero, so a negative inexact quotient needs one less: -150 / 100
  // gives -1, and the floor is -2.
  const std::int32_t q = a / b;
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}
}  // namespace

std::int32_t overall_rating(Position position, std::span<const std::int32_t> ratings) {
  if (ratings.size() != kRatingCount) panic(fmt::format("wrong rating count for {}", position_name(position)));
  const auto& w = position_weights(position);
  std::int32_t sum = 0;
  for (std::size_t i = 0; i < kRatingCount; ++i) sum += w[i] * ratings[i];
  // Adding 50 first rounds to the nearest, halves up: a sum of 55049 gives 550, and 55050 gives
  // 551.
  return floor_div(sum + 50, 100);
}

double overall_at_position(const Player& player, Position position) {
  const auto& w = position_weights(position);
  double sum = 0.0;
  for (std::size_t i = 0; i < kRatingCount; ++i) sum += static_cast<double>(w[i]) * player.ratings[i];
  const double base = sum / 100.0;

  static constexpr double kDistancePenalty[5] = {0.0, 1.0, 3.0, 6.0, 9.0};
  const double distance = kDistancePenalty[position_distance(position, player.listed)];

  return base - distance - height_penalty(position, player.height);
}

double height_penalty(Position position, std::int32_t height) {
  // SF has index 2, so its band is 76 to 81: 74 inches costs 3.0 and 83 costs 1.5.
  const double lo = 72.0 + 2.0 * static_cast<double>(position_index(position));
  const double hi = lo + 5.0;
  const double h = static_cast<double>(height);
  if (h < lo) return (lo - h) * 1.5;
  if (h > hi) return (h - hi) * 0.75;
  return 0.0;
}

std::int32_t staff_rating(std::span<const std::int32_t> ratings) {
  std::vector<std::int64_t> sorted(ratings.begin(), ratings.end());
  std::sort(sorted.begin(), sorted.end(), std::greater<>());
  std::int64_t sum = 0;
  // The divisor stays 4 for a shorter list: 70, 60 and 50 give 45, and an empty list gives 0,
  // raised to 20.
  for (std::size_t i = 0; i < sorted.size() && i < 4; ++i) sum += sorted[i];
  const double mean = static_cast<double>(sum) / 4.0;
  return static_cast<std::int32_t>(std::clamp(mean, 20.0, 80.0));
}

}  // namespace quill
