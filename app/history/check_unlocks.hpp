#pragma once
// The achievement check that runs after the actions that can earn one, once their changes are
// committed and while they still hold the session. It answers nothing: its own failures go to
// the log and never fail the action that called it.
#include <set>
#include <string_view>

#include "app/error.hpp"
#include "app/session.hpp"
#include "common/result.hpp"

namespace quill::app {

// The keys of the achievements the user's head coach has earned in the save, in any order,
// whether unlocked before or not.
Result<std::set<std::string_view>, AppError> earned_achievements(db::Connection& c);

// Records the newly earned achievements in achievements.json (all sharing one time) and
// queues them, in table order, on the open save. Nothing runs once all 25 are recorded, or
// while the data folder is unknown.
void check_unlocks(OpenSave& save);

}  // namespace quill::app
