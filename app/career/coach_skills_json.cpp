/*
 * Keeps the keys of a coach's ratings in one list that both functions write through: one gives the
 * bare object, the other puts a key before it and so needs an object already open.
 */
#include "app/career/coach_skills_json.hpp"

#include "common/json/out.hpp"

namespace quill::app {

namespace {

constexpr json::Outs kCoachSkillsOut{
    json::out("recruiting", &CoachSkillsRow::recruiting),
    json::out("scouting", &CoachSkillsRow::scouting),
    json::out("development", &CoachSkillsRow::development),
    json::out("points", &CoachSkillsRow::points)};

}  // namespace

void write_coach_skills(json::Writer& w, const CoachSkillsRow& skills) { kCoachSkillsOut.write(w, skills); }

void write_coach_skills_entry(json::Writer& w, std::string_view key, const CoachSkillsRow& skills) {
  w.key(key);
  write_coach_skills(w, skills);
}

}  // namespace quill::app
