#pragma once
// Four-lane reals and selects by mask for the hot paths, where a branch on a flag that follows
// the game's draws would be guessed wrong about as often as right.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace quill::math {

// Four reals worked as one: each lane is the same operations, in the same order, as alone.
using Four = double __attribute__((vector_size(32)));
// Four lanes of 64-bit counts, and the masks (all ones or zero) that comparing two Fours gives.
using FourCounts = std::int64_t __attribute__((vector_size(32)));

// Calls f with std::integral_constant<std::size_t, n> when n is one of First to First + Count - 1,
// so that a walk over a roster is unrolled for the usual sizes (the sizes tried one after another,
// which the compiler makes one jump); whether it did.
template <std::size_t First, std::size_t Count, class F>
bool with_constant_size(std::size_t n, const F& f) {
  return [&]<std::size_t... M>(std::index_sequence<M...>) {
    return ((n == First + M ? (f(std::integral_constant<std::size_t, First + M>{}), true) : false) || ...);
  }(std::make_index_sequence<Count>{});
}

// `v` when `on`, else +0.0: both are at hand, and the flag only masks the bits.
inline double kept_if(bool on, double v) {
  return std::bit_cast<double>(std::bit_cast<std::uint64_t>(v) & (std::uint64_t{0} - std::uint64_t{on}));
}

}  // namespace quill::math
