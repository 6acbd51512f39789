#pragma once
// The league-wide ratings page: every rostered player with his program and conference.
#include "app/args.hpp"
#include "app/save_call.hpp"

namespace quill::app {

// One row per rostered player by last name, first name and id; [] with none. Reads only.
Result<Json, AppError> player_ratings(SaveCall& call, const NoArgs& args);

}  // namespace quill::app
