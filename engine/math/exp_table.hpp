#pragma once
// The table of the engine's exp: for k in [0, 128) the pair (T[k], H[k] - k/128 in the exponent)
// with 2^(k/128) ~= H[k] * (1 + T[k]), as bit patterns.
#include <array>
#include <cstddef>
#include <cstdint>

namespace quill::math {

inline constexpr std::size_t kExpSteps = 128;
extern const std::array<std::uint64_t, 2 * kExpSteps> kExpTable;

}  // namespace quill::math
