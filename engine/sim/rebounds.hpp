#pragma once
// Rebounds of missed shots and free throws, and trips to the line.
#include <cstdint>

#include "engine/sim/outcome.hpp"
#include "engine/sim/sim_state.hpp"

namespace quill {

struct Sequence;

struct Rebound {
  bool offensive = false;
  std::size_t slot = 0;  // the rebounder's slot in the rebounding side
};

// After a miss by `shooting`; `free_throw` when the miss was a free throw. Appends the play,
// sets the possession and may set transition. `snapshot`: the sequence of `shooting` whose
// snapshot still holds (no time has run and no one has come on since it was taken), so that its
// fives serve instead of being taken again; none: they are taken now.
Rebound rebound(SimState& s, std::uint8_t shooting, bool free_throw, const Sequence* snapshot = nullptr);

// The make chance of a shooter with this effective free-throw rating.
double free_throw_chance(double ft);

// The chance that the shooting side gets its own miss back.
double offensive_rebound_chance(const SimState& s, std::uint8_t shooting, bool free_throw);

// `count` free throws (1-3) by the shooter in `slot`, or a one-and-one of two. `snapshot` as for
// rebound: free throws run no time.
Outcome free_throws(SimState& s, std::uint8_t shooting, std::size_t slot, int count, bool one_and_one,
                    const Sequence* snapshot = nullptr);

}  // namespace quill
