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

// The staff's card of every program of `rosters` with five players or more and no entry in
// `stored`: the card its sides play when the rosters do not change, worked out once rather than
// for every game.
std::map<std::int64_t, Card> staff_cards(const RosterMap& rosters, const std::map<std::int64_t, Card>& stored);

}  // namespace quill::app
