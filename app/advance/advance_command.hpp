#pragma once
// `advance`: the season moved one phase on, with the transition's steps in one transaction.
// The body keeps its own transaction (its table line does not write), since the new season's
// schedule and poll come after the commit. It answers the game state.
#include <string_view>

#include "app/args.hpp"
#include "app/save_call.hpp"
#include "engine/league/enums.hpp"

namespace quill::app {

// What advance answers when the phase is not finished.
std::string_view advance_refusal(Phase phase);

Result<Json, AppError> advance(SaveCall& call, const NoArgs& args);

}  // namespace quill::app
