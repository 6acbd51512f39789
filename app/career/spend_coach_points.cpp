#include "app/career/spend_coach_points.hpp"

#include "app/career/coach_skills_json.hpp"
#include "app/tables/coaches.hpp"
#include "engine/league/evaluation.hpp"

namespace quill::app {

Result<Json, AppError> spend_coach_points(SaveCall& call, const SkillArgs& amounts) {
  // 3. the user's head coach (the adapter answered a save without a program)
  QUILL_TRY(const auto coach, find_head_coach(call.db, call.program_id()));
  if (!coach) return unexpected(AppError::refusal(kChooseProgramFirst));
  // 4. his ratings and points
  QUILL_TRY(const auto skills, load_coach_skills(call.db, *coach));
  // 5. the amounts, added in 64 bits so that no sum of 32-bit amounts wraps round
  const std::int64_t spent = std::int64_t{amounts.recruiting} + amounts.scouting + amounts.development;
  if (amounts.recruiting < 0 || amounts.scouting < 0 || amounts.development < 0 || spent > skills.points)
    return unexpected(AppError::refusal("not that many points"));
  // 6. the new ratings, none of them 100 or more
  const auto raised = can_spend_coach_points(
      CoachSkills{skills.recruiting, skills.scouting, skills.development}, skills.points,
      CoachSkills{amounts.recruiting, amounts.scouting, amounts.development});
  if (!raised) return unexpected(AppError::refusal("ratings top out at 99"));
  // 7. one statement: the ratings and the points together
  QUILL_TRY(store_coach_skills(call.db, *coach, raised->recruiting, raised->scouting, raised->development, spent));
  // 8. as stored
  QUILL_TRY(const auto after, load_coach_skills(call.db, *coach));
  json::Writer w;
  write_coach_skills(w, after);
  return json_from(w);
}

}  // namespace quill::app
