#pragma once
// The JSON of a coach's ratings and unplaced points, shared by the career page, the skill
// spend and the season-end evaluation.
#include <string_view>

#include "app/tables/coaches.hpp"
#include "common/json/json.hpp"

namespace quill::app {

// {"recruiting", "scouting", "development", "points"}.
void write_coach_skills(json::Writer& w, const CoachSkillsRow& skills);
// The member `key` (the pages use "coach") holding that object.
void write_coach_skills_entry(json::Writer& w, std::string_view key, const CoachSkillsRow& skills);

}  // namespace quill::app
