#pragma once
// Crash reports and the front end's error log.
#include "app/command.hpp"

namespace quill::app {

CommandResult cmd_log_error(Session& session, const Args& args);
CommandResult cmd_report_crash(Session& session, const Args& args);
CommandResult cmd_last_crash(Session& session, const Args& args);
CommandResult cmd_dismiss_crash(Session& session, const Args& args);

}  // namespace quill::app
