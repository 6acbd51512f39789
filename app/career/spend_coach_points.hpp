#pragma once
// Placing the user coach's skill points on his three ratings.
#include "app/career/coach_effects_command.hpp"
#include "app/save_call.hpp"

namespace quill::app {

// The amounts go on recruiting, scouting and development; answers the coach's ratings and
// points as stored afterwards. Refused, the save is unchanged.
Result<Json, AppError> spend_coach_points(SaveCall& call, const SkillArgs& amounts);

}  // namespace quill::app
