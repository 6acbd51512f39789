#include "app/career/coach_effects_command.hpp"

#include "engine/league/coach_effects.hpp"

namespace quill::app {

ArgResult<SkillArgs> SkillArgs::read(const Args& a) {
  return read_args<SkillArgs>(a, arg("recruiting", &SkillArgs::recruiting), arg("scouting", &SkillArgs::scouting),
                              arg("development", &SkillArgs::development));
}

CommandResult cmd_coach_effects(Session&, const Args& args) {
  auto skills = SkillArgs::read(args);
  if (!skills) return unexpected(Rejection(skills.error()));
  const CoachEffects e = coach_effects(skills->recruiting, skills->scouting, skills->development);
  json::Writer w;
  w.begin_object();
  w.member("pitches", e.pitches);
  w.member("budget", e.budget);
  w.member("scouts", e.scouts);
  w.member("picks", e.picks);
  w.key("next");
  w.begin_array();
  for (const auto& level : e.next) {
    if (level) w.integer(*level);
    else w.null();
  }
  w.end_array();
  w.end_object();
  return json_from(w);
}

}  // namespace quill::app
