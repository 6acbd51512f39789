#pragma once
// The achievement check that runs after the actions that can earn one, once their changes are
// committed and while they still hold the session. It answers nothing: its own failures go to
// the log and never fail the action that called it.
#include "app/session.hpp"

namespace quill::app {

// Records the newly earned achievements in achievements.json (all sharing one time) and
// queues them, in table order, on the open save. Nothing runs once all 25 are recorded, or
// while the data folder is unknown.
void check_unlocks(OpenSave& save);

}  // namespace quill::app
