#pragma once
#include "app/command.hpp"

namespace quill::app {

// The open save's game state. Locks the session itself and logs nothing when it fails.
CommandResult cmd_game_state(Session& session, const Args& args);

}  // namespace quill::app
