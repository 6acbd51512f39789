#pragma once
// Who shoots, from where and out of which action, once a sequence has reached its shot.
#include <array>
#include <cstdint>

#include "engine/records/play.hpp"
#include "engine/sim/sequence.hpp"

namespace quill {

struct ShotChoice {
  std::size_t shooter = 0;  // offense slot
  Zone zone = Zone::Rim;
  PlaySet set = PlaySet::Transition;
  bool heave = false;
};

// The assignment below where the defending side has recorded matchups.
std::array<std::size_t, kSlots> recorded_matchup_assignment(const SimState& s, std::uint8_t defending);

// For each offense slot, the defender slot that guards him: slot for slot, then moved by the
// defending side's recorded matchups. Inline for the common case of none, which both the shot's
// choice and its resolution take.
inline std::array<std::size_t, kSlots> matchup_assignment(const SimState& s, std::uint8_t defending) {
  if (s.teams[defending].matchups.empty()) return {0, 1, 2, 3, 4};
  return recorded_matchup_assignment(s, defending);
}

// Rim, mid, three weights of a shooter before his zone factors.
std::array<double, 3> zone_weights(const Effective& shooter, double spacing, const Strategy& offense,
                                   const Strategy& defense, bool transition);

// Chooses the shot of a sequence (draws from the game's generator); leaves the carry-over
// fields of the state as the shot needs them.
ShotChoice select_shot(SimState& s, const Sequence& q, bool heave);

// The role and freedom factors the shot's choice weighs a player by.
ShotFactors shot_factors(const Player& p);

}  // namespace quill
