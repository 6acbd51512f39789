#pragma once
// The pieces of the other programs' pitching week that are pure formulas: how many pitches
// each coach has and what one AI pitch gains.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/recruiting/ai.hpp"
#include "engine/recruiting/board.hpp"
#include "engine/rng.hpp"

namespace quill {

// 1 + min(recruiting, 100) / 34 pitches each; the first coach of the list (the head coach)
// also gets the budget's bonus.
std::vector<StaffAllowance> ai_staff_allowances(std::span<const BoardCoach> staff, std::uint32_t head_bonus);

// round(0.4x + (u1 + u2) x 0.6x): a triangular spread from 0.4x to 1.6x around x, never
// below 0, saturated to 32 bits (NaN gives 0). Two draws.
std::int32_t draw_ai_pitch_gain(double x, Rng& rng);

// The best and second-best interest of one recruit over the programs, with their columns.
struct InterestLeaders {
  std::int32_t best = INT32_MIN;
  std::optional<std::size_t> best_column;
  std::int32_t second = INT32_MIN;
  std::optional<std::size_t> second_column;
};
// One per recruit: the first program with the highest interest leads; a later one equal to
// it is second.
std::vector<InterestLeaders> interest_leaders(const InterestMatrix& interest);

}  // namespace quill
