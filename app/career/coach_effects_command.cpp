#include "app/career/coach_effects_command.hpp"

#include "app/args.hpp"
#include "app/command_table.hpp"

namespace quill::app {

CommandResult cmd_coach_effects(Session&, const Args& args) {
  for (const std::string_view key : {"recruiting", "scouting", "development"}) {
    if (auto level = take_int_arg(args, key); !level) return unexpected(level.error());
  }
  return unexpected(Rejection(not_available_text(args.command)));
}

}  // namespace quill::app
