#pragma once
// The recruiting screen's header: the calendar, each coach's pitches this week, the staff's
// scouting and coverage, the roster places the class can fill and, once signing has begun,
// the staff's advice and the class's rank.
#include "app/args.hpp"
#include "app/save_call.hpp"

namespace quill::app {

Result<Json, AppError> recruiting_state(SaveCall& call, const NoArgs& args);

}  // namespace quill::app
