#pragma once
// The nation's scoreboard of one regular-season week.
#include "app/args.hpp"
#include "app/save_call.hpp"
#include "app/views/week_notes_view.hpp"

namespace quill::app {

// Every regular-season game of the week, played or not, by day and id; [] for a week outside
// 1 to 15. Reads only.
Result<Json, AppError> national_games(SaveCall& call, const WeekArgs& args);

}  // namespace quill::app
