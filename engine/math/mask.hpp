#pragma once
// Selects by mask for the hot paths, where a branch on a flag that follows the game's draws would
// be guessed wrong about as often as right.
#include <bit>
#include <cstdint>

namespace quill::math {

// `v` when `on`, else +0.0: both are at hand, and the flag only masks the bits.
inline double kept_if(bool on, double v) {
  return std::bit_cast<double>(std::bit_cast<std::uint64_t>(v) & (std::uint64_t{0} - std::uint64_t{on}));
}

}  // namespace quill::math
