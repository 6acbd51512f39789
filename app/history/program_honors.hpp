#pragma once
// A program's honours page: every player award ever won for it, with that season's stat line.
#include "app/history/awards.hpp"
#include "app/save_call.hpp"
#include "app/shared/id_args.hpp"
#include "app/universes/program_choice_commands.hpp"

namespace quill::app {

// By season, oldest first; an award stays with the program the player won it for.
Result<Json, AppError> program_honors(SaveCall& call, const ProgramIdArgs& args);

}  // namespace quill::app
