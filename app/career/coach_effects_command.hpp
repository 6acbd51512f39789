#pragma once
#include "app/command.hpp"

namespace quill::app {

// Runs inline on the router's thread and never touches the Session. Until the coaching
// career's skill effects are built it reads its arguments and says it is not available.
CommandResult cmd_coach_effects(Session& session, const Args& args);

}  // namespace quill::app
