#pragma once
// The user coach's season-end evaluation at Season Review: the season against the board's
// goal, the grade and its verdict, his security before and after, the job he has moved to, the
// offers, his program's invitations, the year's carousel and his ratings with points to place.
#include "app/args.hpp"
#include "app/save_call.hpp"

namespace quill::app {

Result<Json, AppError> evaluation(SaveCall& call, const NoArgs& args);

}  // namespace quill::app
