#include "engine/math/exp.hpp"

#include <immintrin.h>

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

const bool kWide = [] {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
}();

// exp_inline's steps lane by lane: every operation is the same single rounding or exact integer
// step, so each lane has the bits of the scalar result. Arguments outside the plain range (tiny,
// large, infinite or not a number) send all four through the scalar path.
__attribute__((target("avx2,fma"))) void exp4_wide(double* x) {
  const __m256d v = _mm256_loadu_pd(x);
  const __m256i abstop = _mm256_and_si256(_mm256_srli_epi64(_mm256_castpd_si256(v), 52), _mm256_set1_epi64x(0x7ff));
  const __m256i edge = _mm256_or_si256(_mm256_cmpgt_epi64(_mm256_set1_epi64x(kTinyTop), abstop),
                                       _mm256_cmpgt_epi64(abstop, _mm256_set1_epi64x(kLargeTop - 1)));
  if (!_mm256_testz_si256(edge, edge)) {
    for (int i = 0; i < 4; ++i) x[i] = exp_inline(x[i]);
    return;
  }
  // 1. reduce: x = k ln2/128 + r
  const __m256d shifted = _mm256_fmadd_pd(_mm256_set1_pd(kInvLn2N), v, _mm256_set1_pd(kShift));
  const __m256i k = _mm256_castpd_si256(shifted);
  const __m256d kd = _mm256_sub_pd(shifted, _mm256_set1_pd(kShift));
  const __m256d r =
      _mm256_fmadd_pd(kd, _mm256_set1_pd(kNegLn2LoN), _mm256_fmadd_pd(kd, _mm256_set1_pd(kNegLn2HiN), v));
  // 2. the table step
  const __m256i at = _mm256_slli_epi64(_mm256_and_si256(k, _mm256_set1_epi64x(kExpSteps - 1)), 1);
  const auto* table = reinterpret_cast<const long long*>(kExpTable.data());
  const __m256d tail = _mm256_castsi256_pd(_mm256_i64gather_epi64(table, at, 8));
  const __m256i scale_bits = _mm256_add_epi64(_mm256_i64gather_epi64(table + 1, at, 8), _mm256_slli_epi64(k, 45));
  // 3. tail + exp(r) - 1, and the scale
  const __m256d r2 = _mm256_mul_pd(r, r);
  const __m256d t =
      _mm256_fmadd_pd(_mm256_mul_pd(r2, r2), _mm256_fmadd_pd(r, _mm256_set1_pd(kC5), _mm256_set1_pd(kC4)),
                      _mm256_fmadd_pd(r2, _mm256_fmadd_pd(r, _mm256_set1_pd(kC3), _mm256_set1_pd(kC2)),
                                      _mm256_add_pd(tail, r)));
  const __m256d scale = _mm256_castsi256_pd(scale_bits);
  _mm256_storeu_pd(x, _mm256_fmadd_pd(scale, t, scale));
}

}  // namespace exp_detail

// Built twice like the hot paths; the loader picks one. Both give the same bits: only the speed
// of std::fma differs.
__attribute__((target_clones("fma", "default"))) double exp(double x) { return exp_inline(x); }

}  // namespace quill::math
