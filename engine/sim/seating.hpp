#pragma once
// Seating the staff's five: which player takes which slot, by the largest sum of their slot
// scores (fit less the fatigue cut) over the 120 arrangements. The walk is unrolled and
// vectorised, and each thread keeps the seatings of the fives it has seen, as substitutions
// move between a few dozen fives and only the fatigue cuts change between dead balls.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include <emmintrin.h>

#include "engine/sim/sim_state.hpp"

namespace quill {

// std::max(a, b) to the bit for any a and b, those not a number and zeros of either sign
// included: the scalar max instruction gives its first operand only where that is the greater,
// and b > a is a < b. With no jump: the compiler makes std::max on reals a jump on how they
// compare, which follows the players' energies.
inline double max_of(double a, double b) { return _mm_cvtsd_f64(_mm_max_sd(_mm_set_sd(b), _mm_set_sd(a))); }

// The fatigue cut of player i's slot scores.
inline double seat_cut(const TeamState& t, std::size_t i) { return 0.1 * max_of(0.0, 100.0 - t.energy[i]); }

// Whether two fives name the same players by slot, by one test rather than one a slot.
inline bool same_five(const std::array<std::size_t, kSlots>& a, const std::array<std::size_t, kSlots>& b) {
  std::size_t differ = 0;
  for (std::size_t k = 0; k < kSlots; ++k) differ |= a[k] ^ b[k];
  return differ == 0;
}

// The staff's seating of `five` (player indices, in the order of their wants) by the sum of
// their slot scores: by the full walk over the 120 arrangements, and through the seatings this
// thread keeps for `side`, which must give the same.
std::array<std::size_t, kSlots> walked_seating(const TeamState& t, const std::array<std::size_t, kSlots>& five);
std::array<std::size_t, kSlots> kept_seating(const TeamState& t, std::uint8_t side,
                                             const std::array<std::size_t, kSlots>& five);

}  // namespace quill
