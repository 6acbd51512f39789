#pragma once
// A program's campus and the hometowns of everyone on its roster now or with a closed season
// there, each with his distance from campus and his first and last season at the program.
// Any program, not only the user's.
#include "app/save_call.hpp"
#include "app/shared/id_args.hpp"
#include "app/universes/program_choice_commands.hpp"

namespace quill::app {

// The argument `programId`, read as the program choice reads it.

// A program that does not exist is a damaged save: "no program {id}".
Result<Json, AppError> hometown_map(SaveCall& call, const ProgramIdArgs& args);

}  // namespace quill::app
