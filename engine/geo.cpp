#include "engine/geo.hpp"

#include <cmath>

namespace quill {

GeoPoint geo_point(double lat_degrees, double lon_degrees) {
  constexpr double kRad = 0.017453292519943295;
  const double lat = lat_degrees * kRad;
  return GeoPoint{lat, lon_degrees * kRad, std::cos(lat)};
}

double distance_miles(const GeoPoint& a, const GeoPoint& b) {
  // The differences are taken between converted values.
  const double dlat = b.lat - a.lat, dlon = b.lon - a.lon;
  const double s1 = std::sin(dlat / 2.0), s2 = std::sin(dlon / 2.0);
  // sin² is one factor: cos(lat1) x cos(lat2) x sin²(dlon / 2), each product rounded once.
  const double h = s1 * s1 + a.cos_lat * b.cos_lat * (s2 * s2);
  return std::asin(std::sqrt(h)) * 7917.6;
}

double distance_miles(double lat1, double lon1, double lat2, double lon2) {
  // Both points go to radians first.
  return distance_miles(geo_point(lat1, lon1), geo_point(lat2, lon2));
}

}  // namespace quill
