#pragma once
// Game time and what it does to the players: the clock, fatigue and rest, the seconds and
// slots credited, media-timeout marks; effective ratings; and the situation hash that picks
// descriptive details without touching the game's random source.
#include <array>
#include <bit>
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
// The cut of a player at this energy: 0.1 a point below 100.
inline double fatigue_cut(double energy) { return (energy < 100.0 ? 100.0 - energy : 0.0) * 0.1; }
// Inline: the possession takes ten of these per sequence.
inline Effective effective_of_player(const TeamState& t, std::size_t index) {
  const Player& p = player_at(t, index);
  const double cut = fatigue_cut(t.energy[index]);
  Effective out;
  for (std::size_t i = 0; i < kRatingCount; ++i) out.r[i] = p.ratings[i] - cut;
  out.height = static_cast<double>(p.height);
  return out;
}
inline Effective effective_ratings(const TeamState& t, std::size_t slot) { return effective_of_player(t, t.lineup[slot]); }

// The same ratings read through the player's own: each is his rating less the cut of the moment
// the view was taken, subtracted where read (the same single rounding as Effective's copy), so
// a sequence's snapshot of ten players costs ten cuts instead of ten copies of fourteen ratings.
struct CutRatings {
  const double* base = nullptr;
  double cut = 0.0;
  double operator[](std::size_t i) const { return base[i] - cut; }
};
struct EffectiveView {
  CutRatings r;
  double height = 0.0;
};
inline EffectiveView view_of_player(const TeamState& t, std::size_t index) {
  const Player& p = player_at(t, index);
  return EffectiveView{CutRatings{p.ratings.data(), fatigue_cut(t.energy[index])}, static_cast<double>(p.height)};
}
inline EffectiveView view_in_slot(const TeamState& t, std::size_t slot) { return view_of_player(t, t.lineup[slot]); }

// A stream of reals in [0, 1) fixed by the situation (plays so far, period, clock, score) and
// the tag.
// Inline: the hot paths that take descriptive details draw them in their own code.
struct PlayHash {
  std::uint64_t z;
  double next() {
    z = splitmix_step(z ^ kGoldenGamma);
    return static_cast<double>(z >> 11) * 0x1.0p-53;
  }
};
// The stream is the situation's hash finished by the tag. The situation's part is a chain of five
// multiplying steps, so the hot paths take it where the situation is first known (the
// sequence's snapshot) and finish it by the tag where the stream is drawn from.
inline std::uint64_t situation_key(const SimState& s) {
  const std::uint64_t parts[5] = {static_cast<std::uint64_t>(s.plays.size()), s.period,
                                  std::bit_cast<std::uint64_t>(s.clock), s.teams[0].points, s.teams[1].points};
  std::uint64_t h = 0x86c00e381f6189dfULL;
  for (std::uint64_t p : parts) h = splitmix_step(h ^ p);
  return h;
}
inline PlayHash play_hash_of(std::uint64_t situation, std::uint64_t tag) {
  return PlayHash{splitmix_step(situation ^ tag)};
}
inline PlayHash play_hash(const SimState& s, std::uint64_t tag) { return play_hash_of(situation_key(s), tag); }

inline constexpr std::uint64_t kHashTurnover = 2;
inline constexpr std::uint64_t kHashSpot = 10;  // + the zone

}  // namespace quill
