#pragma once
// The box score of one played game of any season.
#include "app/args.hpp"
#include "app/operations/schedule_swaps.hpp"
#include "app/save_call.hpp"
#include "app/shared/id_args.hpp"

namespace quill::app {

// The header, then the away and the home side with their periods, lines and totals. An id
// that is no played game is the damaged save "no played game {id}". Reads only.
Result<Json, AppError> box_score(SaveCall& call, const GameIdArgs& args);

}  // namespace quill::app
