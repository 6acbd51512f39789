#pragma once
// Where one program stands in each team stat category of the current season.
#include "app/args.hpp"
#include "app/save_call.hpp"
#include "app/shared/id_args.hpp"
#include "app/universes/program_choice_commands.hpp"

namespace quill::app {

// One object per category (value, league mean, national and conference ranks), or [] before
// the program's first counted game. Reads only.
Result<Json, AppError> team_ranks(SaveCall& call, const ProgramIdArgs& args);

}  // namespace quill::app
