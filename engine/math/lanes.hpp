#pragma once
// Four-lane reals and selects by mask for the hot paths, where a branch on a flag that follows
// the game's draws would be guessed wrong about as often as right.
#include <bit>
#include <cstdint>

namespace quill::math {

// Four reals worked as one: each lane is the same operations, in the same order, as alone.
using Four = double __attribute__((vector_size(32)));
// Four lanes of 64-bit counts, and the masks (all ones or zero) that comparing two Fours gives.
using FourCounts = std::int64_t __attribute__((vector_size(32)));

// `v` when `on`, else +0.0: both are at hand, and the flag only masks the bits.
inline double kept_if(bool on, double v) {
  return std::bit_cast<double>(std::bit_cast<std::uint64_t>(v) & (std::uint64_t{0} - std::uint64_t{on}));
}

}  // namespace quill::math
