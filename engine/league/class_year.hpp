#pragma once
// A player's class year in a season, derived from his high-school class and never stored.
#include <array>
#include <cstdint>
#include <string_view>

namespace quill {

// "FR", "SO", "JR", "SR" for season year - hs_class - 1 = 0 to 3; "--" for any other count.
inline std::string_view class_year_label(std::int64_t season_year, std::int64_t hs_class) {
  static constexpr std::array<std::string_view, 4> kLabels = {"FR", "SO", "JR", "SR"};
  const std::int64_t k = season_year - hs_class - 1;
  return k >= 0 && k < 4 ? kLabels[static_cast<std::size_t>(k)] : std::string_view("--");
}

}  // namespace quill
