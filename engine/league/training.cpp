#include "engine/league/training.hpp"

#include <algorithm>

#include "engine/develop.hpp"
#include "engine/league/facility_rows.hpp"
#include "engine/rng.hpp"

namespace quill {

namespace {
// The fixed tag of the training stream.
constexpr std::uint64_t kTrainingTag = 0x7ea10000;
constexpr std::size_t kLastPracticeRating = rating::iq;
}  // namespace

std::optional<std::string_view> rating_label(std::size_t index) {
  if (index >= kRatingCount) return std::nullopt;
  return kTrainingLabels[index];
}

bool served_by_performance(std::size_t index) { return index > kLastPracticeRating; }

double training_roll(std::uint64_t seed, std::int64_t year, std::int64_t player_id, std::size_t index) {
  const std::uint64_t h = mix_key({seed, kTrainingTag, static_cast<std::uint64_t>(year),
                                   static_cast<std::uint64_t>(player_id), static_cast<std::uint64_t>(index)});
  Rng rng = rng_from_seed(h);
  const double u1 = rng.uniform();
  const double u2 = rng.uniform();
  return (u2 + u1 - 1.0) * 0.5 + 1.0;
}

double training_growth(double roll, Grade potential, double multiplier, std::int64_t level) {
  const GrowthParams params;
  const double g = static_cast<double>(grade_index(potential));
  const double scale =
      params.trial_step * (0.5 + 0.5 * ((12.0 - g) * 0.5 / params.trial_step)) * (multiplier * facility_growth_factor(level));
  return std::max(roll * scale * 10.0, 0.0);
}

std::int32_t trained_rating(std::int32_t rating, double growth) { return grow_rating(rating, growth, GrowthParams{}); }

std::int32_t rating_points(std::int32_t tenths) {
  // floor((x + 5) / 10), also for damaged values below zero
  const std::int64_t x = static_cast<std::int64_t>(tenths) + 5;
  return static_cast<std::int32_t>(x >= 0 ? x / 10 : -((-x + 9) / 10));
}

}  // namespace quill
