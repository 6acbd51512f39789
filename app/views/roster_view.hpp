#pragma once
// A program's roster screen: its card and its rostered players.
#include "app/args.hpp"
#include "app/save_call.hpp"
#include "app/shared/id_args.hpp"
#include "app/universes/program_choice_commands.hpp"

namespace quill::app {

// {"program": the card, "players": the roster rows}; an id that is no program is the damaged
// save "no program {id}". Reads only.
Result<Json, AppError> roster(SaveCall& call, const ProgramIdArgs& args);

}  // namespace quill::app
