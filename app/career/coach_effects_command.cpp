/*
 * Reads the three ratings, passes them to the engine's coach_effects and writes the result as
 * JSON; the session parameter is unnamed because nothing here uses it.
 */
#include "app/career/coach_effects_command.hpp"

#include <optional>
#include <vector>

#include "common/json/out.hpp"
#include "engine/league/coach_effects.hpp"

namespace quill::app {

namespace {

constexpr json::Outs kCoachEffectsOut{
    json::out("pitches", &CoachEffects::pitches),
    json::out("budget", &CoachEffects::budget),
    json::out("scouts", &CoachEffects::scouts),
    json::out("picks", &CoachEffects::picks),
    json::out("next", [](const CoachEffects& e) {
      // Copied into a vector of optionals, so an entry without a value still holds its position in
      // the array.
      return std::vector<std::optional<std::int32_t>>(e.next.begin(), e.next.end());
    })};

}  // namespace

ArgResult<SkillArgs> SkillArgs::read(const Args& a) {
  return read_args<SkillArgs>(a, arg("recruiting", &SkillArgs::recruiting), arg("scouting", &SkillArgs::scouting),
                              arg("development", &SkillArgs::development));
}

CommandResult cmd_coach_effects(Session&, const Args& args) {
  // Arguments that cannot be read return here, before anything is computed.
  QUILL_TRY(const auto skills, SkillArgs::read(args));
  const CoachEffects e = coach_effects(skills.recruiting, skills.scouting, skills.development);
  json::Writer w;
  kCoachEffectsOut.write(w, e);
  return json_from(w);
}

}  // namespace quill::app
