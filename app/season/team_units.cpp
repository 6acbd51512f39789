#include "app/season/team_units.hpp"

#include <map>
#include <memory>

#include "app/db/kept_reads.hpp"
#include "app/tables/rosters.hpp"
#include "app/tables/rotations.hpp"
#include "engine/sim/team_units.hpp"

namespace quill::app {

namespace {

// The league's rosters and each program's units by the staff's card. The standings' odds and
// the previews ask for them again after every day played, and a day writes no player: kept
// between reads while the tables they were read from stand.
struct LeagueUnits {
  RosterMap rosters;
  std::map<std::int64_t, UnitProfile> units;
};

Result<std::shared_ptr<const LeagueUnits>, AppError> load_league_units(db::Connection& c) {
  using Shared = std::shared_ptr<const LeagueUnits>;
  static db::KeptReads<int, Shared> kept;
  return kept.get(c, 0, [&]() -> Result<Shared, AppError> {
    LeagueUnits read;
    QUILL_TRY(read.rosters, load_sim_rosters(c, std::nullopt));
    for (const auto& [program, players] : read.rosters) read.units.emplace(program, automatic_units(players));
    return std::make_shared<const LeagueUnits>(std::move(read));
  });
}

}  // namespace

Result<TeamUnitsRead, AppError> read_team_units(db::Connection& c, std::optional<std::int64_t> user_program) {
  QUILL_TRY(const auto league, load_league_units(c));
  TeamUnitsRead out{league->units, league->rosters, {}};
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
