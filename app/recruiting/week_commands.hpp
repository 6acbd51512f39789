#pragma once
// The end of a pitching week, and the staff finishing the week for the user: scouting with
// what scouting is left, then the pitches its planning makes, played by the automatic player.
#include "app/args.hpp"
#include "app/command.hpp"

namespace quill::app {

CommandResult cmd_end_recruiting_week(Session& session, const Args& args);
CommandResult cmd_auto_recruit_week(Session& session, const Args& args);

}  // namespace quill::app
