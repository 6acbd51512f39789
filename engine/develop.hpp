#pragma once
// The yearly off-season growth of one player: a planned overall gain from his potential, the
// caller's help and a random roll, spread over his ratings by position and slowed above a soft
// ceiling. Ratings never fall here.
#include <array>
#include <cstdint>
#include <span>

#include "engine/ratings.hpp"
#include "engine/rng.hpp"

namespace quill {

// Always passed with these values.
struct GrowthParams {
  double roll_spread = 0.5;   // half-width of the roll
  double profile_base = 5.0;  // added to every position weight when growth is spread
  double trial_step = 2.5;    // points; the training choice's trial gain (not read by develop_player)
  double ceiling = 65.0;      // soft ceiling in whole points
  double taper = 0.2;         // share of growth that still counts past the taper point
  friend bool operator==(const GrowthParams&, const GrowthParams&) = default;
};

struct GrowthOutcome {
  std::array<std::int32_t, kRatingCount> gains{};  // tenths, never negative
  double roll = 1.0;                               // 1 + roll, in (0.5, 1.5)
  double ceiling = 0.0;  // realised minus planned overall gain, whole points; 0 or below but for rounding
  friend bool operator==(const GrowthOutcome&, const GrowthOutcome&) = default;
};

// Grows `ratings` (fourteen, in tenths) in place. Draws exactly two uniforms.
// Panics "wrong rating set for {position}" when there are not fourteen.
GrowthOutcome develop_player(std::span<std::int32_t> ratings, Position position, Grade potential, double growth,
                             const GrowthParams& params, Rng& rng);

// One rating's growth from its value and budget (tenths) through the ceiling and the taper,
// rounded and limited to old..800. Shared with the training choice's trial gain.
std::int32_t grow_rating(std::int32_t old, double budget, const GrowthParams& params);

// How a player's share of his program's minutes speeds his growth: 0.9 without minutes, 1.1
// from 15 % of them on, linear between.
double minutes_growth_factor(double share);

}  // namespace quill
