/*
 * Profiles a roster by passing its automatic rotation's order and minutes to unit_profile, with
 * short rosters answered before any card is made.
 */
#include "engine/sim/team_units.hpp"

#include "engine/sim/rotation.hpp"

namespace quill {

UnitProfile automatic_units(std::span<const Player> roster) {
  if (roster.size() < kPositionCount) return UnitProfile{kShortRosterUnit, kShortRosterUnit, kShortRosterUnit, kShortRosterUnit};
  const Card card = auto_rotation(roster);
  return unit_profile(roster, card.order, card.minutes);
}

}  // namespace quill
