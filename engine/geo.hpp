#pragma once
// Great-circle distance, one function for every caller (schedules, hometowns, maps, swaps).

namespace quill {

// Haversine distance in miles between two points given in degrees.
double distance_miles(double lat1, double lon1, double lat2, double lon2);

}  // namespace quill
