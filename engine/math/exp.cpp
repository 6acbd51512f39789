#include "engine/math/exp.hpp"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/math/exp_table.hpp"

// exp(x) = 2^(k/128) * exp(r): k is x * 128/ln2 rounded to the nearest integer, r the rest
// (|r| <= ln2/256), exp(r) - 1 a polynomial of degree 5, and 2^(k/128) a table step times 2^(k
// div 128) put straight into the exponent bits. Every multiply-add marked below is one rounding
// (std::fma): the result is exact whether the CPU fuses it or the library emulates it, and the
// multiply-adds stand exactly where the results the engine has always given were computed with
// them. Any other grouping changes the last bit for some arguments, so keep the order.
namespace quill::math {

namespace {

constexpr double kInvLn2N = 0x1.71547652b82fep0 * 128;  // 128 / ln2
constexpr double kNegLn2HiN = -0x1.62e42fefa0000p-8;    // -ln2 / 128, high part (exact times k)
constexpr double kNegLn2LoN = -0x1.cf79abc9e3b3ap-47;   // -ln2 / 128, the rest
constexpr double kShift = 0x1.8p52;                     // adding it rounds to an integer
constexpr double kC2 = 0x1.ffffffffffdbdp-2;
constexpr double kC3 = 0x1.555555555543cp-3;
constexpr double kC4 = 0x1.55555cf172b91p-5;
constexpr double kC5 = 0x1.1111167a4d017p-7;

constexpr std::uint32_t top12(double x) { return static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(x) >> 52); }
constexpr std::uint32_t kTinyTop = top12(0x1p-54);  // below: exp(x) rounds to 1 + x
constexpr std::uint32_t kLargeTop = top12(512.0);   // from here: the scale may leave the range
constexpr std::uint32_t kHugeTop = top12(1024.0);   // from here: overflow, underflow or not a number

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

}  // namespace

// Built twice, for CPUs with fused multiply-add in hardware and for the rest; the loader picks
// one. Both give the same bits: only the speed of std::fma differs.
__attribute__((target_clones("fma", "default"))) double exp(double x) {
  std::uint32_t abstop = top12(x) & 0x7ff;
  if (abstop - kTinyTop >= kLargeTop - kTinyTop) {
    if (abstop - kTinyTop >= 0x80000000U) return 1.0 + x;  // |x| < 2^-54, zero included
    if (abstop >= kHugeTop) {
      if (x == -std::numeric_limits<double>::infinity()) return 0.0;
      if (abstop >= top12(std::numeric_limits<double>::infinity())) return 1.0 + x;  // +inf, nan
      return std::signbit(x) ? 0.0 : std::numeric_limits<double>::infinity();
    }
    abstop = 0;  // 512 <= |x| < 1024: finished outside the plain range
  }

  // 1. reduce: x = k ln2/128 + r
  const double shifted = std::fma(kInvLn2N, x, kShift);
  const std::uint64_t k = std::bit_cast<std::uint64_t>(shifted);
  const double kd = shifted - kShift;
  const double r = std::fma(kd, kNegLn2LoN, std::fma(kd, kNegLn2HiN, x));

  // 2. the table step 2^(k/128) = scale * (1 + tail)
  const std::size_t at = 2 * (k % kExpSteps);
  const double tail = std::bit_cast<double>(kExpTable[at]);
  const std::uint64_t scale_bits = kExpTable[at + 1] + (k << 45);

  // 3. tail + exp(r) - 1, in two halves for the pipeline
  const double r2 = r * r;
  const double t = std::fma(r2 * r2, std::fma(r, kC5, kC4), std::fma(r2, std::fma(r, kC3, kC2), tail + r));

  if (abstop == 0) return outside_range(t, scale_bits, k);
  const double scale = std::bit_cast<double>(scale_bits);
  return std::fma(scale, t, scale);
}

}  // namespace quill::math
