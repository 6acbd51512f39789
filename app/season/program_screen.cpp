/*
 * Loads the sim rosters by the user's program id and moves that program's players out of the map,
 * refusing when it has no entry.
 */
#include "app/season/program_screen.hpp"

#include "app/season/game_sides.hpp"
#include "app/tables/rosters.hpp"

namespace quill::app {

Result<std::vector<Player>, AppError> user_roster(SaveCall& call) {
  QUILL_TRY(auto rosters, load_sim_rosters(call.db, call.program_id()));
  auto found = rosters.find(call.program_id());
  if (found == rosters.end()) return unexpected(AppError::refusal(kNoRoster));
  return std::move(found->second);
}

}  // namespace quill::app
