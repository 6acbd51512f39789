#pragma once
// The main menu's small commands: the version, opening a folder, quitting.
#include "app/command.hpp"

namespace quill::app {

CommandResult cmd_app_info(Session& session, const Args& args);
CommandResult cmd_open_folder(Session& session, const Args& args);
CommandResult cmd_quit_app(Session& session, const Args& args);

}  // namespace quill::app
