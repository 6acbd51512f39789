#pragma once
#include "app/command.hpp"

namespace quill::app {

// The open save's pending unlocks, in the order queued; the list is emptied.
CommandResult cmd_take_unlocks(Session& session, const Args& args);

}  // namespace quill::app
