#pragma once
// Every program's four unit figures from the save's present rosters, as the staff would play
// them; the user's program by his own stored rotation while it still fits his roster.
#include <cstdint>
#include <map>
#include <optional>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "app/tables/rosters.hpp"
#include "common/result.hpp"
#include "engine/lineup.hpp"
#include "engine/sim/rotation_check.hpp"

namespace quill::app {

// Program id -> units for every program with a rostered player. With no user program no
// stored rotation is read: every program is valued by its automatic rotation.
Result<std::map<std::int64_t, UnitProfile>, AppError> compute_team_units(db::Connection& c,
                                                                         std::optional<std::int64_t> user_program);

// The units with what they were made of, for a caller that shows the user's rotation too.
struct TeamUnitsRead {
  std::map<std::int64_t, UnitProfile> units;
  RosterMap rosters;
  std::optional<StoredCard> user_card;  // the user's card as stored, while it fits his roster
};
Result<TeamUnitsRead, AppError> read_team_units(db::Connection& c, std::optional<std::int64_t> user_program);

}  // namespace quill::app
