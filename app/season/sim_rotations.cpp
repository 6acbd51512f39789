/*
 * Sorts the league's programs into cards for the game: the stored ones that pass check_rotation
 * against the present roster, and the staff's for programs missing from the map it is given.
 */
#include "app/season/sim_rotations.hpp"

#include "app/tables/rotations.hpp"
#include "engine/sim/rotation_check.hpp"

namespace quill::app {

Result<std::map<std::int64_t, Card>, AppError> load_sim_rotations(db::Connection& c, const RosterMap& rosters) {
  QUILL_TRY(const auto cards, load_rotations(c, std::nullopt));
  std::map<std::int64_t, Card> out;
  for (const auto& [program, card] : cards) {
    const auto roster = rosters.find(program);
    if (roster == rosters.end()) continue;
    auto resolved = check_rotation(card, roster->second);
    if (resolved) out.emplace(program, std::move(resolved).value());
  }
  return out;
}

std::map<std::int64_t, Card> staff_cards(const RosterMap& rosters, const std::map<std::int64_t, Card>& stored) {
  std::map<std::int64_t, Card> out;
  for (const auto& [program, roster] : rosters) {
    // A program with four players and no stored card ends up in neither map, so a lookup must
    // allow for a miss.
    if (roster.size() < 5 || stored.contains(program)) continue;
    out.emplace_hint(out.end(), program, auto_rotation(roster));
  }
  return out;
}

}  // namespace quill::app
