#pragma once
// One program's games of the current year, every stage, from its side.
#include "app/args.hpp"
#include "app/save_call.hpp"
#include "app/shared/id_args.hpp"
#include "app/universes/program_choice_commands.hpp"

namespace quill::app {

// The program's games by day and id; [] for a program without games (or no program). Reads only.
Result<Json, AppError> schedule(SaveCall& call, const ProgramIdArgs& args);

}  // namespace quill::app
