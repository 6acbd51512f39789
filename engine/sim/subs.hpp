#pragma once
// The dead-ball routine: media timeouts and each side's substitutions, by the staff's lineup
// (or, for a user who took the substitutions over, only the forced replacements of players
// who fouled out).
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/sim/sim_state.hpp"

namespace quill {

struct Candidate {
  std::array<double, kSlots> slot_score{};  // fit at each slot less the fatigue cut
  double overall = 0.0;
  double target_seconds = 0.0;
  double seconds_played = 0.0;
  double energy = 0.0;
  std::uint8_t fouls = 0;  // above 4 counts as 4 once fewer than five players are left
  bool on_floor = false;
};

// One candidate per player of the side, in Side order. Fills `out` (kept by callers to save
// allocations).
void lineup_candidates(const SimState& s, std::uint8_t side, std::vector<Candidate>& out);

// The five the staff want on the floor, player indices by slot.
std::array<std::size_t, kSlots> staff_lineup(const SimState& s, std::uint8_t side);

// The five players the staff want most by their wants (one a player, with his fouls):
// highest first, equal wants in Side order, those with five fouls left out unless fewer than
// five have fewer. The order staff_lineup seats them in.
std::array<std::size_t, kSlots> most_wanted(std::span<const double> wants, std::span<const std::uint8_t> fouls);

// Puts `lineup` on the floor, pairing leaving and entering players in slot order in `sub` plays.
void apply_lineup(SimState& s, std::uint8_t side, const std::array<std::size_t, kSlots>& lineup);

void dead_ball(SimState& s);

}  // namespace quill
