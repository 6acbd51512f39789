/*
 * Appends a play stamped with the state's current period, clock and score, and returns its index.
 */
#include "engine/sim/plays.hpp"

#include <algorithm>

namespace quill {

namespace {
// Caps the score: 65540 becomes 65535 instead of wrapping to 4.
std::uint16_t score16(std::uint32_t points) { return static_cast<std::uint16_t>(std::min<std::uint32_t>(points, 65535)); }
}  // namespace

std::size_t push_play(SimState& s, PlayKind kind, std::uint8_t team) {
  Play& p = s.plays.emplace_back();
  p.period = s.period;
  p.clock = static_cast<float>(s.clock);
  p.team = team;
  p.kind = kind;
  p.score = {score16(s.teams[0].points), score16(s.teams[1].points)};
  return s.plays.size() - 1;
}

}  // namespace quill
