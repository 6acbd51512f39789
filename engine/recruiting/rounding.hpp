#pragma once
// The one float-to-integer conversion of the recruiting formulas: half away from zero, then
// saturated to 32 bits, NaN giving 0 (antipodal points make the haversine's asin NaN).
#include <cmath>
#include <cstdint>
#include <limits>

namespace quill {

inline std::int32_t round_i32(double v) {
  if (std::isnan(v)) return 0;
  const double r = std::round(v);
  if (r >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
  if (r <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(r);
}

// A count from a real: ceil, negative or NaN giving 0, saturated to 32 bits.
inline std::uint32_t ceil_count(double v) {
  if (!(v > 0.0)) return 0;
  const double c = std::ceil(v);
  if (c >= 4294967295.0) return std::numeric_limits<std::uint32_t>::max();
  return static_cast<std::uint32_t>(c);
}

}  // namespace quill
