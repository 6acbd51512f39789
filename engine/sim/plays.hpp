#pragma once
// Appending to the play-by-play: every play is stamped with the period, the clock and the score
// as they stand (so a scoring play's own points are already in).
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "engine/sim/sim_state.hpp"

namespace quill {

// Appends a play of `kind` for `team` and gives its index (a reference would not survive the
// next append). Inline: the per-CPU hot paths take it into their own code.
inline std::size_t push_play(SimState& s, PlayKind kind, std::uint8_t team) {
  auto score16 = [](std::uint32_t points) { return static_cast<std::uint16_t>(std::min<std::uint32_t>(points, 65535)); };
  // Copied from a blank play rather than built in place: building it zeroes its bytes with a
  // string instruction whose start-up costs more than the play's other stores together.
  static constexpr Play kBlank{};
  Play& p = s.plays.emplace_back(kBlank);
  p.period = s.period;
  p.clock = static_cast<float>(s.clock);
  p.team = team;
  p.kind = kind;
  p.score = {score16(s.teams[0].points), score16(s.teams[1].points)};
  return s.plays.size() - 1;
}

inline Play& play_at(SimState& s, std::size_t index) { return s.plays[index]; }

}  // namespace quill
