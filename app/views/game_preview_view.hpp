#pragma once
// The preview of one unplayed game of the current season.
#include "app/args.hpp"
#include "app/operations/schedule_swaps.hpp"
#include "app/save_call.hpp"
#include "app/shared/id_args.hpp"

namespace quill::app {

inline constexpr std::string_view kNotOnSlate = "that game isn't on this season's slate";

// Null for a played game; "that game isn't on this season's slate" for no game of the year.
// Reads only.
Result<Json, AppError> game_preview(SaveCall& call, const GameIdArgs& args);

}  // namespace quill::app
