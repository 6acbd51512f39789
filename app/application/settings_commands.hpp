/*
 * Declares the commands that read and store the application's settings.
 */
#pragma once
#include "app/command.hpp"

namespace quill::app {

CommandResult cmd_get_settings(Session& session, const Args& args);
CommandResult cmd_set_settings(Session& session, const Args& args);

}  // namespace quill::app
