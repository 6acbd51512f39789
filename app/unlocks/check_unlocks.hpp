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

// Starts the reads of the check on a save just opened, on a connection of their own, so that
// they are kept by the time a step of the coached game first checks (the whole of them is tens
// of milliseconds on an old save) without holding up the open: the check waits for them when
// it comes first. Nothing when there is nothing left to earn; changes nothing, reports nothing.
db::ReadAhead read_unlock_check_ahead(db::Connection& c);

}  // namespace quill::app
