#pragma once
// The board's mandate for the user's coach this season, or null outside the season's first
// three phases.
#include "app/args.hpp"
#include "app/save_call.hpp"

namespace quill::app {

Result<Json, AppError> mandate(SaveCall& call, const NoArgs& args);

}  // namespace quill::app
