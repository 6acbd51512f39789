#pragma once
// One possession of one side, from the moment it has the ball until the other side has it or
// the period's clock runs out.
#include <cstdint>

#include "engine/records/action.hpp"
#include "engine/sim/sim_state.hpp"

namespace quill {

void play_possession(SimState& s, std::uint8_t offense, PlayCall offense_call, PlayCall defense_call);

}  // namespace quill
