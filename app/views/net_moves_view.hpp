#pragma once
// How the NET ranking moved over one week of the regular season.
#include "app/args.hpp"
#include "app/save_call.hpp"
#include "app/views/week_notes_view.hpp"

namespace quill::app {

// Every program ranked both before and after the week, by its rank after it; [] for a week
// outside 2 to 15. Reads only.
Result<Json, AppError> net_moves(SaveCall& call, const WeekArgs& args);

}  // namespace quill::app
