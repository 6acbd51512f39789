#pragma once
// The brackets screen: every postseason bracket of the year with its seeds, games and champion.
#include "app/args.hpp"
#include "app/save_call.hpp"

namespace quill::app {

// The year's brackets in id order, [] before the postseason. Reads only.
Result<Json, AppError> brackets(SaveCall& call, const NoArgs& args);

}  // namespace quill::app
