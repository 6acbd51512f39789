#pragma once
// The user coach's career page: every graded season, his stops, the offers turned down, his
// reputation, whether firing is on and his ratings with the points he has not placed.
#include "app/args.hpp"
#include "app/save_call.hpp"

namespace quill::app {

Result<Json, AppError> coaching_career(SaveCall& call, const NoArgs& args);

}  // namespace quill::app
