#pragma once
// The one routine that turns weights into running sums for drawing, shared by the name lists,
// the national pool and the local pools so that all of them check the same way.
#include <cmath>
#include <cstddef>
#include <vector>

#include "common/panic.hpp"

namespace quill {

// weight_at(i) for i in 0..n-1. Fills cumulative and returns the index of the last positive
// weight.
template <class WeightAt>
std::size_t build_cumulative(std::size_t n, WeightAt weight_at, std::vector<double>& cumulative) {
  cumulative.clear();
  cumulative.reserve(n);
  double total = 0.0;
  std::size_t last_positive = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double w = weight_at(i);
    if (!(std::isfinite(w) && w >= 0.0)) panic("invalid hometown weight");
    total += w;
    cumulative.push_back(total);
    if (w > 0.0) last_positive = i;
  }
  if (!(total > 0.0 && std::isfinite(total))) panic("no hometown weight to draw from");
  return last_positive;
}

}  // namespace quill
