#pragma once
// The engine's exp. Every weight and curve of the engine and the league rules goes through it,
// never through the C library's, whose result depends on the CPU it picks a variant for: this
// one gives the same bits on every x86-64 machine. Its bits are those the engine has always
// had (the library's fused multiply-add variant), so no stored game or figure changes.
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

#include <immintrin.h>

#include "engine/math/exp_table.hpp"

namespace quill::math {

double exp(double x);

// The game's hot paths are built three times, for CPUs with 256-bit integer vectors and fused
// multiply-add, for those with fused multiply-add only, and for the rest, and the loader picks
// one; everything they call in their own file is inlined into them, so that exp_inline below
// costs no call, where the CPU has it each std::fma is one instruction, and on the first kind
// the four-lane exp is inlined too. All builds give the same bits: -ffp-contract=off holds in
// each, so the only fused operations are the explicit std::fma, which round once either way.
#define QUILL_MACHINE_CLONES __attribute__((target_clones("arch=x86-64-v3", "fma", "default"), flatten))

namespace exp_detail {

// exp(x) = 2^(k/128) * exp(r): k is x * 128/ln2 rounded to the nearest integer, r the rest
// (|r| <= ln2/256), exp(r) - 1 a polynomial of degree 5, and 2^(k/128) a table step times 2^(k
// div 128) put straight into the exponent bits. Every multiply-add marked below is one rounding
// (std::fma): the result is exact whether the CPU fuses it or the library emulates it, and the
// multiply-adds stand exactly where the results the engine has always given were computed with
// them. Any other grouping changes the last bit for some arguments, so keep the order.
inline constexpr double kInvLn2N = 0x1.71547652b82fep0 * 128;  // 128 / ln2
inline constexpr double kNegLn2HiN = -0x1.62e42fefa0000p-8;    // -ln2 / 128, high part (exact times k)
inline constexpr double kNegLn2LoN = -0x1.cf79abc9e3b3ap-47;   // -ln2 / 128, the rest
inline constexpr double kShift = 0x1.8p52;                     // adding it rounds to an integer
inline constexpr double kC2 = 0x1.ffffffffffdbdp-2;
inline constexpr double kC3 = 0x1.555555555543cp-3;
inline constexpr double kC4 = 0x1.55555cf172b91p-5;
inline constexpr double kC5 = 0x1.1111167a4d017p-7;

constexpr std::uint32_t top12(double x) { return static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(x) >> 52); }
inline constexpr std::uint32_t kTinyTop = top12(0x1p-54);  // below: exp(x) rounds to 1 + x
inline constexpr std::uint32_t kLargeTop = top12(512.0);   // from here: the scale may leave the range
inline constexpr std::uint32_t kHugeTop = top12(1024.0);   // from here: overflow, underflow or not a number

// |x| < 2^-54 or |x| >= 1024: 1 + x, an overflow, an underflow or not a number.
double edge(double x);
// 512 <= |x| < 1024: finished where the scale's exponent may have wrapped.
double outside_range(double tail, std::uint64_t scale_bits, std::uint64_t k);

// True where the CPU has 256-bit integer vectors and fused multiply-add (set at start-up; false
// until then, which only costs speed).
extern const bool kWide;

// exp_inline of each of n arguments in place, one at a time. Out of line: the hot paths take it
// for arguments outside the four-lane exp's plain range and on CPUs without kWide, and inlined
// there those copies made up a third to a half of the code of the paths built for kWide CPUs,
// code the instruction cache then had to hold beside the steps that do run.
void exp_lanes(double* x, std::size_t n);

}  // namespace exp_detail

// exp itself, inline: for the hot paths above (elsewhere call exp, built for the machine once).
[[gnu::always_inline]] inline double exp_inline(double x) {
  using namespace exp_detail;
  const std::uint32_t abstop = top12(x) & 0x7ff;
  const bool large = abstop - kTinyTop >= kLargeTop - kTinyTop;
  if (large && (abstop - kTinyTop >= 0x80000000U || abstop >= kHugeTop)) [[unlikely]]
    return edge(x);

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

  if (large) [[unlikely]]
    return outside_range(t, scale_bits, k);
  const double scale = std::bit_cast<double>(scale_bits);
  return std::fma(scale, t, scale);
}

namespace exp_detail {

// The four-lane exp's constants, each in all four lanes, defined in exp.cpp out of the
// compiler's sight: a constant it can see it first broadcasts into a register of its own, one
// it reads from memory is an operand of the step that takes it (some ten steps fewer an exp).
enum WideReal : std::size_t { kWideInvLn2N, kWideShift, kWideNegLn2Hi, kWideNegLn2Lo, kWideC2, kWideC3, kWideC4,
                              kWideC5, kWideReals };
enum WideCount : std::size_t { kWideTopMask, kWideTinyTop, kWideLargeTopLess1, kWideStepMask, kWideCounts };
alignas(32) extern const std::array<std::array<double, 4>, kWideReals> kWideReal;
alignas(32) extern const std::array<std::array<std::int64_t, 4>, kWideCounts> kWideCount;
__attribute__((target("avx2,fma"))) inline __m256d real(WideReal which) {
  return _mm256_load_pd(kWideReal[which].data());
}
__attribute__((target("avx2,fma"))) inline __m256i count(WideCount which) {
  return _mm256_load_si256(reinterpret_cast<const __m256i*>(kWideCount[which].data()));
}

// exp of four arguments held in a register, four lanes at once, for CPUs with kWide only:
// exp_inline's steps lane by lane, every operation the same single rounding or exact integer
// step, so that each lane has the bits of the scalar result. Arguments outside the plain range
// (tiny, large, infinite or not a number) send all four through the scalar path.
__attribute__((target("avx2,fma"))) inline __m256d exp4_wide_of(__m256d v) {
  const __m256i abstop = _mm256_and_si256(_mm256_srli_epi64(_mm256_castpd_si256(v), 52), count(kWideTopMask));
  const __m256i edge = _mm256_or_si256(_mm256_cmpgt_epi64(count(kWideTinyTop), abstop),
                                       _mm256_cmpgt_epi64(abstop, count(kWideLargeTopLess1)));
  if (!_mm256_testz_si256(edge, edge)) [[unlikely]] {
    alignas(32) double x[4];
    _mm256_store_pd(x, v);
    exp_lanes(x, 4);
    return _mm256_load_pd(x);
  }
  // 1. reduce: x = k ln2/128 + r
  const __m256d shifted = _mm256_fmadd_pd(real(kWideInvLn2N), v, real(kWideShift));
  const __m256i k = _mm256_castpd_si256(shifted);
  const __m256d kd = _mm256_sub_pd(shifted, real(kWideShift));
  const __m256d r = _mm256_fmadd_pd(kd, real(kWideNegLn2Lo), _mm256_fmadd_pd(kd, real(kWideNegLn2Hi), v));
  // 2. the table step. Each step's tail and scale sit side by side, so each lane's pair is one
  // 16-byte load: lanes 0 and 2 fill one register's halves, 1 and 3 another's, and interleaving
  // the two gives the four tails and the four scales (plain loads beat the gather instruction
  // on the CPUs measured).
  alignas(32) std::uint64_t at[4];
  _mm256_store_si256(reinterpret_cast<__m256i*>(at), _mm256_slli_epi64(_mm256_and_si256(k, count(kWideStepMask)), 1));
  const auto pair = [](std::size_t index) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(kExpTable.data() + index));
  };
  const __m256i even = _mm256_inserti128_si256(_mm256_castsi128_si256(pair(at[0])), pair(at[2]), 1);
  const __m256i odd = _mm256_inserti128_si256(_mm256_castsi128_si256(pair(at[1])), pair(at[3]), 1);
  const __m256d tail = _mm256_castsi256_pd(_mm256_unpacklo_epi64(even, odd));
  const __m256i scale_bits = _mm256_add_epi64(_mm256_unpackhi_epi64(even, odd), _mm256_slli_epi64(k, 45));
  // 3. tail + exp(r) - 1, and the scale
  const __m256d r2 = _mm256_mul_pd(r, r);
  const __m256d t = _mm256_fmadd_pd(_mm256_mul_pd(r2, r2), _mm256_fmadd_pd(r, real(kWideC5), real(kWideC4)),
                                    _mm256_fmadd_pd(r2, _mm256_fmadd_pd(r, real(kWideC3), real(kWideC2)),
                                                    _mm256_add_pd(tail, r)));
  const __m256d scale = _mm256_castsi256_pd(scale_bits);
  return _mm256_fmadd_pd(scale, t, scale);
}

// The same of four arguments in place.
__attribute__((target("avx2,fma"))) inline void exp4_wide(double* x) {
  _mm256_storeu_pd(x, exp4_wide_of(_mm256_loadu_pd(x)));
}

// The same of three arguments, and of two, each in place, a padding lane of 1.0 beside them. The
// arguments are put together in a register, not written to memory one by one and read back as
// one: a read that spans several writes still on their way to the cache waits for all of them.
__attribute__((target("avx2,fma"))) inline void exp3_wide(double& x0, double& x1, double& x2) {
  const __m256d e = exp4_wide_of(_mm256_set_pd(1.0, x2, x1, x0));
  const __m128d low = _mm256_castpd256_pd128(e);
  x0 = _mm_cvtsd_f64(low);
  x1 = _mm_cvtsd_f64(_mm_unpackhi_pd(low, low));
  x2 = _mm_cvtsd_f64(_mm256_extractf128_pd(e, 1));
}
__attribute__((target("avx2,fma"))) inline void exp2_wide(double& x0, double& x1) {
  const __m256d e = exp4_wide_of(_mm256_set_pd(1.0, 1.0, x1, x0));
  const __m128d low = _mm256_castpd256_pd128(e);
  x0 = _mm_cvtsd_f64(low);
  x1 = _mm_cvtsd_f64(_mm_unpackhi_pd(low, low));
}

}  // namespace exp_detail

// exp of each argument in place, with the bits exp_inline gives each: four lanes at once where
// the CPU has them, so that the weights of the five on the floor cost about two exps, not five.
template <std::size_t N>
inline void exp_each(std::array<double, N>& x) {
  static_assert(N >= 3 && N <= 5);
  if (exp_detail::kWide) {
    if constexpr (N >= 4) {
      exp_detail::exp4_wide(x.data());
      if constexpr (N == 5) x[4] = exp_inline(x[4]);
    } else {
      exp_detail::exp3_wide(x[0], x[1], x[2]);
    }
    return;
  }
  exp_detail::exp_lanes(x.data(), N);
}

// The same for two fives taken together: the fifth of each shares a third group of four lanes,
// in place of two exps one at a time.
inline void exp_each(std::array<double, 5>& a, std::array<double, 5>& b) {
  if (exp_detail::kWide) {
    exp_detail::exp2_wide(a[4], b[4]);
    exp_detail::exp4_wide(a.data());
    exp_detail::exp4_wide(b.data());
    return;
  }
  exp_detail::exp_lanes(a.data(), a.size());
  exp_detail::exp_lanes(b.data(), b.size());
}

}  // namespace quill::math
