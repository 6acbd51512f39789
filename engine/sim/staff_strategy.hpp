#pragma once
// The staff's game plan for a roster: tempo, focus and defence read off the players who get
// the minutes; every other setting stays at its default.
#include <cstddef>
#include <span>

#include "engine/records/side.hpp"
#include "engine/records/strategy.hpp"

namespace quill {

// order: places in `roster`, starters first (usually the order of auto_rotation's card). Any
// order is accepted, an empty one too (every average is then 0). Panics "rotation order
// outside the roster" for a place beyond the list.
Strategy staff_strategy(std::span<const Player> roster, std::span<const std::size_t> order);

}  // namespace quill
