#pragma once
// Scouting a recruit for the user's program within the staff's weekly capacity.
#include <cstdint>
#include <vector>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "app/tables/game.hpp"
#include "common/result.hpp"
#include "engine/recruiting/scouting.hpp"

namespace quill::app {

// The user's coaches as scouts in `week`, by coach id; none without a user program.
Result<std::vector<ScoutCapacity>, AppError> scouting_capacity(db::Connection& c, const GameRow& game,
                                                               std::int32_t week);

// Refuses "recruiting weeks are over", "choose a program first" and "no scouting left this
// week", in that order. A recruit already scouted by the program succeeds and uses nothing.
Result<void, AppError> scout_recruit(db::Connection& c, const GameRow& game, std::int64_t recruit_id);

}  // namespace quill::app
