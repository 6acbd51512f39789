#pragma once
// Before a sequence reaches its shot: the turnover check, the common foul check, and the
// record of a defensive foul with the bonus rules.
#include <cstdint>

#include "engine/sim/outcome.hpp"
#include "engine/sim/sequence.hpp"

namespace quill {

// True when the offense turned the ball over (the possession then ends).
bool turnover_check(SimState& s, const Sequence& q);

// Only while the clock runs. Gives none when there was no foul, else the foul's outcome.
std::optional<Outcome> common_foul_check(SimState& s, const Sequence& q);

// A defensive foul by `fouler` (defense slot) on `fouled` (offense slot): no free throws up to
// the sixth team foul of the half, a one-and-one from the seventh, two shots from the tenth.
// `snapshot`: the offense's sequence when its snapshot still holds (see rebound).
Outcome record_foul(SimState& s, std::uint8_t offense, std::size_t fouled, std::size_t fouler, FoulKind kind,
                    const Sequence* snapshot = nullptr);

}  // namespace quill
