#pragma once
#include "app/command.hpp"

namespace quill::app {

// The open save's league rules as a JSON object of the nine keys.
CommandResult cmd_league_rules(Session& session, const Args& args);

}  // namespace quill::app
