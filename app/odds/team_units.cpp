/*
 * Rates every loaded roster by an automatic rotation, then replaces the user's program's entry
 * with one worked out from its stored card, when a user program is given and has both a roster and
 * a card.
 */
#include "app/odds/team_units.hpp"

#include "app/season/sim_rotations.hpp"
#include "app/tables/rosters.hpp"
#include "engine/sim/team_units.hpp"

namespace quill::app {

Result<std::map<std::int64_t, UnitProfile>, AppError> compute_team_units(db::Connection& c,
                                                                         std::optional<std::int64_t> user_program) {
  auto rosters = load_sim_rosters(c, std::nullopt);
  if (!rosters) return unexpected(std::move(rosters).error());
  std::map<std::int64_t, UnitProfile> out;
  for (const auto& [program, players] : *rosters) out.emplace(program, automatic_units(players));
  if (!user_program) return out;

  const auto roster = rosters->find(*user_program);
  if (roster == rosters->end()) return out;
  auto rotations = load_sim_rotations(c, *rosters);
  if (!rotations) return unexpected(std::move(rotations).error());
  const auto card = rotations->find(*user_program);
  // Overwrites the automatic entry made in the loop; without a card that entry stands.
  if (card != rotations->end()) out[*user_program] = unit_profile(roster->second, card->second.order, card->second.minutes);
  return out;
}

}  // namespace quill::app
