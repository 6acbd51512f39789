#pragma once
// Great-circle distance, one function for every caller (schedules, hometowns, maps, swaps).

namespace quill {

// Haversine distance in miles between two points given in degrees.
double distance_miles(double lat1, double lon1, double lat2, double lon2);

// A point converted once, for callers that measure it against many others: the same
// arithmetic as distance_miles, so the same bits.
struct GeoPoint {
  double lat = 0.0;  // radians
  double lon = 0.0;  // radians
  double cos_lat = 1.0;
};
GeoPoint geo_point(double lat_degrees, double lon_degrees);
double distance_miles(const GeoPoint& a, const GeoPoint& b);

}  // namespace quill
