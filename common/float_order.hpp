#pragma once
// Rankings compare floating-point scores in the IEEE total order, so that a NaN from damaged
// input still sorts somewhere fixed instead of breaking the sort:
// -NaN < -inf < ... < -0.0 < +0.0 < ... < +inf < +NaN.
#include <bit>
#include <cstdint>

namespace quill {

constexpr std::int64_t total_order_key(double v) {
  const auto bits = std::bit_cast<std::int64_t>(v);
  // Negative numbers: flip the magnitude bits so that larger magnitudes sort lower.
  return bits < 0 ? bits ^ INT64_MAX : bits;
}

// <0, 0, >0 as a is below, equal to or above b in the total order.
constexpr int total_cmp(double a, double b) {
  const std::int64_t x = total_order_key(a), y = total_order_key(b);
  return x < y ? -1 : (x > y ? 1 : 0);
}

constexpr bool total_less(double a, double b) { return total_cmp(a, b) < 0; }
constexpr bool total_greater(double a, double b) { return total_cmp(a, b) > 0; }

// The order of every ranking of the views: the higher figure first in the total order, equal
// figures by the lower id, so a ranking never depends on the order rows were read in.
constexpr bool ranks_before(double figure_a, std::int64_t id_a, double figure_b, std::int64_t id_b) {
  const int c = total_cmp(figure_a, figure_b);
  return c != 0 ? c > 0 : id_a < id_b;
}

// Float-to-integer conversions of the league formulas: truncate toward zero, saturate at the
// 64-bit limits, NaN gives 0.
constexpr std::int64_t saturating_trunc(double v) {
  if (v != v) return 0;
  if (v >= 9223372036854775807.0) return INT64_MAX;
  if (v <= -9223372036854775808.0) return INT64_MIN;
  return static_cast<std::int64_t>(v);
}

// Money rounding: half away from zero, saturating, NaN gives 0.
std::int64_t round_half_away(double v);

// Money sums of damaged figures stop at the 64-bit limits instead of wrapping.
constexpr std::int64_t saturating_add(std::int64_t a, std::int64_t b) {
  std::int64_t r = 0;
  if (__builtin_add_overflow(a, b, &r)) return b < 0 ? INT64_MIN : INT64_MAX;
  return r;
}
constexpr std::int64_t saturating_sub(std::int64_t a, std::int64_t b) {
  std::int64_t r = 0;
  if (__builtin_sub_overflow(a, b, &r)) return b > 0 ? INT64_MIN : INT64_MAX;
  return r;
}

}  // namespace quill
