#pragma once
// The promotion format and conference invitations: a universe previewed as tiers before a save
// exists, the year's promotions and relegations tier by tier, and taking an invitation.
#include <cstdint>

#include "app/args.hpp"
#include "app/command.hpp"
#include "app/save_call.hpp"
#include "app/shared/id_args.hpp"
#include "app/universes/program_choice_commands.hpp"

namespace quill::app {

// Needs no save and takes no lock.
CommandResult cmd_tier_universe(Session& session, const Args& args);

Result<Json, AppError> promotions(SaveCall& call, const ProgramIdArgs& args);
// Answered with the game state by its table line.
Result<Json, AppError> accept_invite(SaveCall& call, const ConferenceIdArgs& args);

}  // namespace quill::app
