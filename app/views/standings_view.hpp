#pragma once
// The standings screens: every conference table of the current season.
#include "app/args.hpp"
#include "app/save_call.hpp"

namespace quill::app {

// Recomputed from the games on every call; reads only.
Result<Json, AppError> standings(SaveCall& call, const NoArgs& args);

}  // namespace quill::app
