#include "engine/geo.hpp"

#include <cmath>

namespace quill {

double distance_miles(double lat1, double lon1, double lat2, double lon2) {
  constexpr double kRad = 0.017453292519943295;
  // Both points go to radians first; the differences are taken between converted values.
  const double p1 = lat1 * kRad, p2 = lat2 * kRad;
  const double l1 = lon1 * kRad, l2 = lon2 * kRad;
  const double dlat = p2 - p1, dlon = l2 - l1;
  const double s1 = std::sin(dlat / 2.0), s2 = std::sin(dlon / 2.0);
  // sin² is one factor: cos(lat1) x cos(lat2) x sin²(dlon / 2), each product rounded once.
  const double a = s1 * s1 + std::cos(p1) * std::cos(p2) * (s2 * s2);
  return std::asin(std::sqrt(a)) * 7917.6;
}

}  // namespace quill
