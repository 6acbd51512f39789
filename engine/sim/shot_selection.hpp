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

// For each offense slot, the defender slot that guards him: slot for slot, then moved by the
// defending side's recorded matchups.
std::array<std::size_t, kSlots> matchup_assignment(const SimState& s, std::uint8_t defending);

// Rim, mid, three weights of a shooter before his zone factors.
std::array<double, 3> zone_weights(const EffectiveView& shooter, double spacing, const Strategy& offense,
                                   const Strategy& defense, bool transition);

// Chooses the shot of a sequence (draws from the game's generator); leaves the carry-over
// fields of the state as the shot needs them.
ShotChoice select_shot(SimState& s, const Sequence& q, bool heave);

}  // namespace quill
