#pragma once
// A roster's four unit figures as the staff would play it: its automatic rotation's profile.
#include <span>

#include "engine/lineup.hpp"
#include "engine/records/side.hpp"

namespace quill {

// What a roster too short for a starting five counts for in every figure.
inline constexpr double kShortRosterUnit = 20.0;

// Five or more players: unit_profile over auto_rotation's card; fewer: kShortRosterUnit in all
// four figures (no card can be made).
UnitProfile automatic_units(std::span<const Player> roster);

}  // namespace quill
