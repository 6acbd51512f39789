/*
 * Builds the map of résumé ratings for one run's field: all automatic qualifiers, marked first so
 * they are not taken again, plus the best `size` of the rest.
 */
#include "engine/sim/odds_field.hpp"

#include <algorithm>

#include "common/float_order.hpp"

namespace quill {

void field_candidates(std::span<const double> resume, std::span<const std::int64_t> automatic, std::size_t size,
                      std::map<std::int64_t, double>& out) {
  out.clear();
  std::vector<bool> qualified(resume.size(), false);
  for (std::int64_t key : automatic) {
    qualified[static_cast<std::size_t>(key)] = true;
    out.emplace(key, resume[static_cast<std::size_t>(key)]);
  }
  std::vector<std::int64_t> others;
  others.reserve(resume.size());
  for (std::size_t t = 0; t < resume.size(); ++t)
    if (!qualified[t]) others.push_back(static_cast<std::int64_t>(t));

  if (others.size() > size) {
    const auto better = [&](std::int64_t a, std::int64_t b) {
      const int c = total_cmp(resume[static_cast<std::size_t>(a)], resume[static_cast<std::size_t>(b)]);
      return c != 0 ? c > 0 : a < b;
    };
    // Only a split is needed, not a full sort: the best `size` keys land in front in no set order,
    // and the map orders them by key.
    std::nth_element(others.begin(), others.begin() + static_cast<std::ptrdiff_t>(size), others.end(), better);
    others.resize(size);
  }
  for (std::int64_t key : others) out.emplace(key, resume[static_cast<std::size_t>(key)]);
}

}  // namespace quill
