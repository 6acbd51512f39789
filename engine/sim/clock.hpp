#pragma once
// Game time and what it does to the players: the clock, fatigue and rest, the seconds and
// slots credited, media-timeout marks; effective ratings; and the situation hash that picks
// descriptive details without touching the game's random source.
#include <array>
#include <cstdint>

#include "engine/ratings.hpp"
#include "engine/sim/sim_state.hpp"

namespace quill {

// Runs up to `seconds` off the clock (never below 0:00; NaN counts as the whole clock).
void run_clock(SimState& s, double seconds);

// The ten players on the floor gain `amount` energy, at most 100 each.
void rest_players(SimState& s, double amount);

// Each rating less 0.1 for every point of energy below 100; height unchanged.
struct Effective {
  std::array<double, kRatingCount> r{};
  double height = 0.0;
};
// Inline: the possession takes ten of these per sequence.
inline Effective effective_of_player(const TeamState& t, std::size_t index) {
  const Player& p = player_at(t, index);
  const double e = t.energy[index];
  const double cut = (e < 100.0 ? 100.0 - e : 0.0) * 0.1;
  Effective out;
  for (std::size_t i = 0; i < kRatingCount; ++i) out.r[i] = p.ratings[i] - cut;
  out.height = static_cast<double>(p.height);
  return out;
}
inline Effective effective_ratings(const TeamState& t, std::size_t slot) { return effective_of_player(t, t.lineup[slot]); }

// A stream of reals in [0, 1) fixed by the situation (plays so far, period, clock, score) and
// the tag.
struct PlayHash {
  std::uint64_t z;
  double next();
};
PlayHash play_hash(const SimState& s, std::uint64_t tag);

inline constexpr std::uint64_t kHashTurnover = 2;
inline constexpr std::uint64_t kHashSpot = 10;  // + the zone

}  // namespace quill
