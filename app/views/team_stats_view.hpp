#pragma once
// One program's player statistics of the current season.
#include "app/args.hpp"
#include "app/save_call.hpp"
#include "app/shared/id_args.hpp"
#include "app/universes/program_choice_commands.hpp"

namespace quill::app {

// {"players": a season line per player with a box line for the program this year, most
// seconds first}. Reads only.
Result<Json, AppError> team_stats(SaveCall& call, const ProgramIdArgs& args);

}  // namespace quill::app
