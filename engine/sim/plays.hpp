#pragma once
// Appending to the play-by-play: every play is stamped with the period, the clock and the score
// as they stand (so a scoring play's own points are already in).
#include <cstddef>
#include <cstdint>

#include "engine/sim/sim_state.hpp"

namespace quill {

// Appends a play of `kind` for `team` and gives its index (a reference would not survive the
// next append).
std::size_t push_play(SimState& s, PlayKind kind, std::uint8_t team);

inline Play& play_at(SimState& s, std::size_t index) { return s.plays[index]; }

}  // namespace quill
