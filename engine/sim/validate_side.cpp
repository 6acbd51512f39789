/*
 * Checks a side in a fixed order, roster size, then minutes count, then each player in turn, and
 * returns the text of the first fault it meets.
 */
#include "engine/sim/validate_side.hpp"

#include <fmt/format.h>

#include "engine/ratings.hpp"

namespace quill {

std::optional<std::string> validate_side(const Side& side) {
  if (side.players.size() < 5) return std::string(kSideNeedsFive);
  if (side.minutes.size() != side.players.size()) return std::string("minutes for every player");
  for (const Player& p : side.players) {
    for (std::size_t i = 0; i < kRatingCount; ++i) {
      const double v = p.ratings[i];
      // Written so that a NaN fails too.
      if (!(v >= kMinRating && v <= kMaxRating))
        return fmt::format("player {}: {} rating {} outside {}-{}", p.id, kRatingNames[i], v, kMinRating, kMaxRating);
    }
    if (p.condition > 100) return fmt::format("player {}: condition {} outside 0-100", p.id, p.condition);
    // Both bounds are inclusive: heights of 48 and 108 pass, 47 and 109 are refused.
    if (p.height < kMinHeight || p.height > kMaxHeight)
      return fmt::format("player {}: height {} outside {}-{}", p.id, p.height, kMinHeight, kMaxHeight);
  }
  return std::nullopt;
}

}  // namespace quill
