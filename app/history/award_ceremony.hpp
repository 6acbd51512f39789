#pragma once
// The season's award show, seen from the user's program: the coach of the year finalists, the
// finalists of the single player awards and the awards, national and of his conference today.
#include "app/history/awards.hpp"
#include "app/save_call.hpp"

namespace quill::app {

// Needs a chosen program.
Result<Json, AppError> award_ceremony(SaveCall& call, const AwardYearArgs& args);

}  // namespace quill::app
