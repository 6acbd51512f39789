#pragma once
// Preseason training picks: one pick raises one rating of one player once, by an amount from
// his potential, the program's development multiplier, the level of the facility serving that
// rating and a seeded roll, shrinking as the rating nears the top of the scale.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/develop.hpp"
#include "engine/ratings.hpp"
#include "engine/rng.hpp"

namespace quill {

// The labels the training table stores, in rating order.
inline constexpr std::array<std::string_view, kRatingCount> kTrainingLabels = {
    "Finishing", "Post",     "Mid-Range",   "Three",      "Free Throw", "Handle",      "Passing",
    "IQ",        "Off Reb",  "Def Reb",     "Perimeter D", "Interior D", "Athleticism", "Stamina"};

// The label of a rating index, none above 13.
std::optional<std::string_view> rating_label(std::size_t index);
// Indexes 0 to 7 are served by the practice facility, 8 to 13 by the performance center.
bool served_by_performance(std::size_t index);

// The seeded roll of one pick in [0.5, 1.5): the same save, year, player and rating always
// roll the same.
double training_roll(std::uint64_t seed, std::int64_t year, std::int64_t player_id, std::size_t index);

// The growth of one pick in tenths: roll x 2.5 (0.5 + 0.5 ((12 - grade) 0.5 / 2.5)) x
// multiplier x the facility factor at `level`, never below 0.
double training_growth(double roll, Grade potential, double multiplier, std::int64_t level);

// The rating in tenths after `growth` tenths: linear to 650, then approaching 800 up to 770,
// then a fifth of what is left; within 200..800 and never below the old rating.
std::int32_t trained_rating(std::int32_t rating, double growth);

// A rating in tenths in whole points, rounded half up.
std::int32_t rating_points(std::int32_t tenths);

// A player a program that the user does not coach may train: ratings in tenths.
struct TrainingCandidate {
  std::int64_t player_id = 0;
  Position position = Position::PG;
  std::array<std::int32_t, kRatingCount> ratings{};
};

struct TrainingChoice {
  std::int64_t player_id = 0;
  std::size_t rating = 0;  // index in rating order
  friend bool operator==(const TrainingChoice&, const TrainingChoice&) = default;
};

// The picks of such a program: its best min(allowance, players) by overall (a stable order, so
// equal overalls keep the order given) train one rating each, drawn with one uniform of `rng`
// in proportion to what a trial step would add to the overall; when nothing can grow, the
// rating of the largest weight at his position.
std::vector<TrainingChoice> choose_training_picks(std::span<const TrainingCandidate> players, std::int64_t allowance,
                                                  const GrowthParams& params, Rng& rng);

}  // namespace quill
