#include "engine/math/exp.hpp"

namespace quill::math {

namespace exp_detail {

double edge(double x) {
  const std::uint32_t abstop = top12(x) & 0x7ff;
  if (abstop - kTinyTop >= 0x80000000U) return 1.0 + x;  // |x| < 2^-54, zero included
  if (x == -std::numeric_limits<double>::infinity()) return 0.0;
  if (abstop >= top12(std::numeric_limits<double>::infinity())) return 1.0 + x;  // +inf, nan
  return std::signbit(x) ? 0.0 : std::numeric_limits<double>::infinity();
}

// |x| >= 512: scale * (1 + tail) where the scale's exponent may have wrapped. k > 0 builds the
// scale 2^1009 lower and multiplies back (overflowing to infinity where it must); k < 0 builds it
// 2^1022 higher and rounds once into the subnormal range, so results there are not rounded twice.
// On that side the product scale * tail is rounded on its own and shared by both sums: unfused,
// as in the results the engine has always had.
double outside_range(double tail, std::uint64_t scale_bits, std::uint64_t k) {
  if ((k & 0x80000000U) == 0) {
    const double scale = std::bit_cast<double>(scale_bits - (1009ULL << 52));
    return 0x1p1009 * std::fma(scale, tail, scale);
  }
  const double scale = std::bit_cast<double>(scale_bits + (1022ULL << 52));
  const double product = scale * tail;
  double y = scale + product;
  if (y < 1.0) {
    double lo = scale - y + product;
    const double hi = 1.0 + y;
    lo = 1.0 - hi + y + lo;
    y = (hi + lo) - 1.0;
    if (y == 0.0) y = 0.0;  // never -0
  }
  return 0x1p-1022 * y;
}

template <typename T>
constexpr std::array<T, 4> in_four(T v) {
  return {v, v, v, v};
}
alignas(32) const std::array<std::array<double, 4>, kWideReals> kWideReal = {
    in_four(kInvLn2N), in_four(kShift), in_four(kNegLn2HiN), in_four(kNegLn2LoN),
    in_four(kC2),      in_four(kC3),    in_four(kC4),        in_four(kC5)};
alignas(32) const std::array<std::array<std::int64_t, 4>, kWideCounts> kWideCount = {
    in_four<std::int64_t>(0x7ff), in_four<std::int64_t>(kTinyTop), in_four<std::int64_t>(kLargeTop - 1),
    in_four<std::int64_t>(kExpSteps - 1)};

// Built like exp below, so that a CPU with fused multiply-add but no kWide takes each std::fma
// as one instruction.
__attribute__((target_clones("fma", "default"), noinline)) void exp_lanes(double* x, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) x[i] = exp_inline(x[i]);
}

const bool kWide = [] {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
}();

}  // namespace exp_detail

// Built twice like the hot paths; the loader picks one. Both give the same bits: only the speed
// of std::fma differs.
__attribute__((target_clones("fma", "default"))) double exp(double x) { return exp_inline(x); }

}  // namespace quill::math
