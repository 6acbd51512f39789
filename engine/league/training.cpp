/*
 * Computes how much a training pick raises a rating and chooses the picks for programs without a
 * user coach. One pick's amount runs from training_roll through training_growth to trained_rating,
 * with ratings and growth in tenths throughout. choose_training_picks works apart from that chain:
 * it selects players and ratings by a fixed trial step and applies nothing. Its randomness comes
 * from the caller's generator, while training_roll seeds its own from the key.
 */
#include "engine/league/training.hpp"

#include <algorithm>
#include <numeric>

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
  // The tag and the order of the parts belong to the key; changing either changes every roll of an
  // existing save.
  const std::uint64_t h = mix_key({seed, kTrainingTag, static_cast<std::uint64_t>(year),
                                   static_cast<std::uint64_t>(player_id), static_cast<std::uint64_t>(index)});
  Rng rng = rng_from_seed(h);
  const double u1 = rng.uniform();
  const double u2 = rng.uniform();
  // The sum of two uniforms peaks in the middle, so rolls near 1.0 are likeliest: draws of 0.5 and
  // 0.5 give 1.0, and 0 and 0 give 0.5.
  return (u2 + u1 - 1.0) * 0.5 + 1.0;
}

double training_growth(double roll, Grade potential, double multiplier, std::int64_t level) {
  const GrowthParams params;
  const double g = static_cast<double>(grade_index(potential));
  // A lower grade index grows more. With the trial step at 2.5, and roll, multiplier and facility
  // factor at 1, index 4 gives 2.5 x 1.3 = 3.25 points or 32.5 tenths, and index 12 gives 12.5.
  const double scale =
      params.trial_step * (0.5 + 0.5 * ((12.0 - g) * 0.5 / params.trial_step)) * (multiplier * facility_growth_factor(level));
  return std::max(roll * scale * 10.0, 0.0);
}

std::int32_t trained_rating(std::int32_t rating, double growth) { return grow_rating(rating, growth, GrowthParams{}); }

std::int32_t rating_points(std::int32_t tenths) {
  // floor((x + 5) / 10), also for damaged values below zero
  const std::int64_t x = static_cast<std::int64_t>(tenths) + 5;
  // Division truncates toward zero, so negatives need their own branch: -6 tenths gives x = -1 and
  // then -1, not 0.
  return static_cast<std::int32_t>(x >= 0 ? x / 10 : -((-x + 9) / 10));
}

std::vector<TrainingChoice> choose_training_picks(std::span<const TrainingCandidate> players, std::int64_t allowance,
                                                  const GrowthParams& params, Rng& rng) {
  // 1. the best first by overall in whole points; equal overalls keep their order
  std::vector<std::int32_t> overall(players.size());
  for (std::size_t i = 0; i < players.size(); ++i) {
    std::array<std::int32_t, kRatingCount> points{};
    for (std::size_t r = 0; r < kRatingCount; ++r) points[r] = rating_points(players[i].ratings[r]);
    overall[i] = overall_rating(players[i].position, points);
  }
  // Sorts indexes rather than players, so `overall` and `players` stay aligned.
  std::vector<std::size_t> order(players.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return overall[a] > overall[b]; });

  // 2. one pick each for the first min(allowance, players)
  const std::size_t n = std::min<std::size_t>(order.size(), static_cast<std::size_t>(std::max<std::int64_t>(allowance, 0)));
  const double trial = params.trial_step * 10.0;  // tenths
  std::vector<TrainingChoice> picks;
  picks.reserve(n);
  for (std::size_t k = 0; k < n; ++k) {
    const TrainingCandidate& p = players[order[k]];
    const auto& w = position_weights(p.position);
    // 3. what a trial step would add to each rating, weighed by the position
    std::array<double, kRatingCount> scores{};
    double total = 0.0;
    for (std::size_t r = 0; r < kRatingCount; ++r) {
      // Growth slows near the top of the scale, so a high rating scores less than a low one of
      // equal weight.
      const std::int32_t grown = grow_rating(p.ratings[r], trial, params);
      scores[r] = static_cast<double>(grown - p.ratings[r]) * static_cast<double>(w[r]);
      total += scores[r];
    }
    // 4. drawn by those scores, or the heaviest rating when nothing can grow
    std::size_t rating = 0;
    // A draw is taken only here; a player who cannot grow leaves the generator where it was for
    // the next one.
    if (total > 0.0) {
      rating = rng.pick_weighted(scores);
    } else {
      // The first of equal weights wins.
      rating = static_cast<std::size_t>(std::max_element(w.begin(), w.end()) - w.begin());
    }
    picks.push_back(TrainingChoice{p.player_id, rating});
  }
  return picks;
}

}  // namespace quill
