#pragma once
// The week hub of the home screen: a program's games of the coming week with both starting
// fives, and its NET rank after every regular-season week played so far.
#include "app/args.hpp"
#include "app/save_call.hpp"
#include "app/shared/id_args.hpp"
#include "app/universes/program_choice_commands.hpp"

namespace quill::app {

// Any program id; one that names no program answers both lists empty. Reads only.
Result<Json, AppError> home_week(SaveCall& call, const ProgramIdArgs& args);

}  // namespace quill::app
