#include "app/season/team_units.hpp"

#include "app/tables/rosters.hpp"
#include "app/tables/rotations.hpp"
#include "engine/sim/team_units.hpp"

namespace quill::app {

Result<TeamUnitsRead, AppError> read_team_units(db::Connection& c, std::optional<std::int64_t> user_program) {
  TeamUnitsRead out;
  QUILL_TRY(out.rosters, load_sim_rosters(c, std::nullopt));
  for (const auto& [program, players] : out.rosters) out.units.emplace(program, automatic_units(players));
  if (!user_program) return out;

  const auto roster = out.rosters.find(*user_program);
  if (roster == out.rosters.end()) return out;
  // Only the user's card can change a figure: the others are valued by the staff's card.
  QUILL_TRY(auto cards, load_rotations(c, *user_program));
  const auto stored = cards.find(*user_program);
  if (stored == cards.end()) return out;
  auto card = check_rotation(stored->second, roster->second);
  if (!card) return out;
  out.units[*user_program] = unit_profile(roster->second, card->order, card->minutes);
  out.user_card = std::move(stored->second);
  return out;
}

Result<std::map<std::int64_t, UnitProfile>, AppError> compute_team_units(db::Connection& c,
                                                                         std::optional<std::int64_t> user_program) {
  QUILL_TRY(TeamUnitsRead read, read_team_units(c, user_program));
  return std::move(read.units);
}

}  // namespace quill::app
