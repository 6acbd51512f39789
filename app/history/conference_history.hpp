#pragma once
// One conference's seasons: its regular-season and tournament champions, its national
// tournament bids and the member that went furthest there, newest season first.
#include "app/history/timeline.hpp"
#include "app/operations/tiers.hpp"
#include "app/save_call.hpp"
#include "app/shared/id_args.hpp"

namespace quill::app {

// "[]" for an id that names no conference or a conference without a closed season.
Result<Json, AppError> conference_history(SaveCall& call, const ConferenceIdArgs& args);

}  // namespace quill::app
