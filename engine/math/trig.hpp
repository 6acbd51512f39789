#pragma once
// sin and cos of an angle of the first quadrant, from their series, for callers that round the
// result to a coarse grid: they take these where the grid's rounding cannot turn on the last
// bits, and the C library's sin and cos (whose bits depend on the CPU variant it picks) only in
// the rare case that it could.
#include <cmath>

namespace quill::math {

// Both within 1e-15 of the true values (absolute) for 0 <= a <= 1.6; false for any other
// argument, NaN included, leaving s and c as they were.
inline bool sin_cos_quadrant(double a, double& s, double& c) {
  if (!(a >= 0.0 && a <= 1.6)) return false;
  // Taylor series to the 21st and 20th powers, in a^2 (the first term left out is below 2e-18
  // here): (-1)^k / (2k+1)! and (-1)^k / (2k)!, highest first.
  static constexpr double kSin[10] = {1.0 / 51090942171709440000.0, -1.0 / 121645100408832000.0,
                                      1.0 / 355687428096000.0,      -1.0 / 1307674368000.0,
                                      1.0 / 6227020800.0,           -1.0 / 39916800.0,
                                      1.0 / 362880.0,               -1.0 / 5040.0,
                                      1.0 / 120.0,                  -1.0 / 6.0};
  static constexpr double kCos[10] = {1.0 / 2432902008176640000.0, -1.0 / 6402373705728000.0,
                                      1.0 / 20922789888000.0,      -1.0 / 87178291200.0,
                                      1.0 / 479001600.0,           -1.0 / 3628800.0,
                                      1.0 / 40320.0,               -1.0 / 720.0,
                                      1.0 / 24.0,                  -0.5};
  const double z = a * a;
  double ps = kSin[0], pc = kCos[0];
  for (int k = 1; k < 10; ++k) {
    ps = ps * z + kSin[k];
    pc = pc * z + kCos[k];
  }
  s = a + a * z * ps;
  c = 1.0 + z * pc;
  return true;
}

}  // namespace quill::math
