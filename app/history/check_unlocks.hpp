#pragma once
// The achievement check that runs after the actions that can earn one. It answers nothing:
// its own failures never fail the action that called it.
#include "app/session.hpp"

namespace quill::app {

// Tests the achievements against the open save and queues the newly unlocked ones in it.
void check_unlocks(OpenSave& save);

}  // namespace quill::app
