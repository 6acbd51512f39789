#pragma once
// The stored rotations that still fit their programs' present rosters, in the form the game
// takes. A program whose card no longer fits plays the staff's card; choosing it is the
// caller's business.
#include <cstdint>
#include <map>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "app/tables/rosters.hpp"
#include "common/result.hpp"
#include "engine/sim/rotation.hpp"

namespace quill::app {

// Program id -> its stored card resolved against its roster in `rosters`; a card that fails
// the check, or a program without a roster, is left out without a message.
Result<std::map<std::int64_t, Card>, AppError> load_sim_rotations(db::Connection& c, const RosterMap& rosters);

}  // namespace quill::app
