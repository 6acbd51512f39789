#pragma once
// One call from start to answer: the arguments parsed, the handler run, an escaping
// exception turned into a crash report and an error answer.
#include <string_view>

#include "app/command_table.hpp"
#include "app/context.hpp"

namespace quill::app {

Reply run_command(AppContext& app, const CommandEntry& entry, std::string_view args_json);

// The text a call gets when its command body failed abnormally.
std::string failed_command_text(std::string_view name, std::string_view message);

}  // namespace quill::app
