#pragma once
#include "app/args.hpp"
#include "app/save_call.hpp"

namespace quill::app {

// The open save's league rules as a JSON object of the nine keys.
Result<Json, AppError> league_rules(SaveCall& call, const NoArgs& args);

}  // namespace quill::app
