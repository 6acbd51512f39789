#pragma once
// The career of any coach of the league: his seasons as head coach, his stops and his
// coach-of-the-year honours.
#include "app/operations/staff_market.hpp"
#include "app/save_call.hpp"

namespace quill::app {

// The argument `coachId`, read as the staff commands read it.

Result<Json, AppError> coach_history(SaveCall& call, const CoachIdArgs& args);

}  // namespace quill::app
