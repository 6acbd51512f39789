#pragma once
// The seven universe commands of the new-game screen. None needs an open save or takes the
// session lock, so they run beside any other command.
#include "app/args.hpp"
#include "app/command.hpp"
#include "engine/universe.hpp"

namespace quill::app {

// The call's `universe` argument in the JSON form of a universe (also read by tier_universe).
ArgResult<Universe> parse_universe_arg(const Args& args);

CommandResult cmd_list_universes(Session& session, const Args& args);
CommandResult cmd_universe_detail(Session& session, const Args& args);
CommandResult cmd_show_universe_files(Session& session, const Args& args);
CommandResult cmd_delete_universe(Session& session, const Args& args);
CommandResult cmd_add_sample_universe(Session& session, const Args& args);
CommandResult cmd_save_universe(Session& session, const Args& args);
CommandResult cmd_import_universe(Session& session, const Args& args);

}  // namespace quill::app
