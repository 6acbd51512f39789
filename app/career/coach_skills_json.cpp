#include "app/career/coach_skills_json.hpp"

namespace quill::app {

void write_coach_skills(json::Writer& w, const CoachSkillsRow& skills) {
  w.begin_object();
  w.member("recruiting", skills.recruiting);
  w.member("scouting", skills.scouting);
  w.member("development", skills.development);
  w.member("points", skills.points);
  w.end_object();
}

void write_coach_skills_entry(json::Writer& w, std::string_view key, const CoachSkillsRow& skills) {
  w.key(key);
  write_coach_skills(w, skills);
}

}  // namespace quill::app
