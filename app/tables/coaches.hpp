#pragma once
// The coaches table: head coaches, staff and the coaches without a job.
#include <cstdint>
#include <map>
#include <string_view>
#include <optional>
#include <string>
#include <vector>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "common/result.hpp"
#include "engine/world/people.hpp"

namespace quill::app {

// The program's head coach, if it has one.
Result<std::optional<std::int64_t>, AppError> find_head_coach(db::Connection& c, std::int64_t program_id);

// The one writer of a new coaches row from a generated coach, prepared once for a whole world
// or market and bound again per coach. Salary, hire year and hire prestige keep their defaults.
class CoachInserter {
 public:
  static Result<CoachInserter, AppError> prepare(db::Connection& c);
  // program: none for a coach on the market.
  Result<std::int64_t, AppError> insert(std::optional<std::int64_t> program, const GeneratedCoach& coach,
                                        std::int64_t debut, bool original);

 private:
  CoachInserter(db::Connection& c, db::Statement st) : c_(&c), st_(std::move(st)) {}
  db::Connection* c_;
  db::Statement st_;
};

// Head coaches with a program but no hire year, with their program and its prestige.
struct UnhiredHeadCoach {
  std::int64_t id = 0;
  std::int64_t program_id = 0;
  std::int64_t prestige = 0;
};
Result<bool, AppError> head_coaches_lack_hire_year(db::Connection& c);
Result<std::vector<UnhiredHeadCoach>, AppError> load_unhired_head_coaches(db::Connection& c);
Result<void, AppError> set_hire(db::Connection& c, std::int64_t coach_id, std::int64_t year, std::int64_t prestige);

// Every coach's id, rating average ((recruiting + scouting + development) / 3) and role.
struct CoachPayRow {
  std::int64_t id = 0;
  double average = 0.0;
  bool head = false;
};
Result<std::vector<CoachPayRow>, AppError> load_coach_pay_rows(db::Connection& c);
Result<void, AppError> set_salary(db::Connection& c, std::int64_t coach_id, std::int64_t salary);
// The user's own head coach draws no salary.
Result<void, AppError> clear_head_coach_salary(db::Connection& c, std::int64_t program_id);

// Hiring and firing the user's assistants.
Result<std::int64_t, AppError> count_assistants(db::Connection& c, std::int64_t program_id);
// The mean of the coach's three ratings; none when no coach has that id.
Result<std::optional<double>, AppError> load_coach_mean_rating(db::Connection& c, std::int64_t coach_id);
// Puts a market coach (no program, not retired) on the program's staff as an assistant at
// `salary`; false when no such coach was on the market.
Result<bool, AppError> hire_assistant(db::Connection& c, std::int64_t program_id, std::int64_t coach_id,
                                      std::int64_t salary);
// Sends one of the program's assistants back to the market; false when he is none of them.
Result<bool, AppError> release_assistant(db::Connection& c, std::int64_t program_id, std::int64_t coach_id);

// Coaches on the market: no program and not retired.
Result<std::int64_t, AppError> count_free_agent_coaches(db::Connection& c);
// The salaries of the program's whole staff; 0 without one.
Result<std::int64_t, AppError> sum_program_salaries(db::Connection& c, std::int64_t program_id);
// Program id -> the development ratings of its coaches; a program without one has no entry.
Result<std::map<std::int64_t, std::vector<std::int32_t>>, AppError> load_program_developments(db::Connection& c);

// The program's prestige with the terms its head coach was hired on (either may be unrecorded).
struct HireTerms {
  std::int64_t prestige = 0;
  std::optional<std::int64_t> hired_year;
  std::optional<std::int64_t> hire_prestige;
};
// No such program or coach is the no-row database error.
Result<HireTerms, AppError> load_hire_terms(db::Connection& c, std::int64_t program_id, std::int64_t coach_id);

// A head coach as his evaluation reads him: the hire year and prestige fall back to this year
// and the program's prestige, the debut to the hire year, when not recorded.
struct HeadCoachRow {
  std::int64_t id = 0;
  std::int64_t program_id = 0;
  std::int64_t hired_year = 0;
  std::int64_t hire_prestige = 0;
  std::int64_t debut = 0;
  bool original = false;
};
// Every head coach with a program, by id.
Result<std::vector<HeadCoachRow>, AppError> load_head_coaches(db::Connection& c, std::int64_t year);
Result<void, AppError> add_coach_points(db::Connection& c, std::int64_t coach_id, std::int64_t points);
// He leaves his program for good.
Result<void, AppError> retire_coach(db::Connection& c, std::int64_t coach_id);
// He leaves his program and joins the market as an assistant.
Result<void, AppError> fire_head_coach(db::Connection& c, std::int64_t coach_id);

// A head coach hired from outside the league for a vacancy.
struct NewHeadCoach {
  std::int64_t program_id = 0;
  std::string_view first_name;
  std::string_view last_name;
  std::int64_t recruiting = 0;
  std::int64_t scouting = 0;
  std::int64_t development = 0;
  std::int64_t salary = 0;
  std::int64_t first_season = 0;  // his hire year and his debut
  std::int64_t hire_prestige = 0;
};
Result<void, AppError> insert_head_coach(db::Connection& c, const NewHeadCoach& coach);

// The staff moves of the AI programs: an assistant back to the market, a market coach onto a
// program's staff at the salary given.
Result<void, AppError> release_coach(db::Connection& c, std::int64_t coach_id);
Result<void, AppError> sign_assistant(db::Connection& c, std::int64_t program_id, std::int64_t coach_id,
                                      std::int64_t salary);

}  // namespace quill::app

namespace quill::app {

// A coach's three ratings and his skill points not placed yet.
struct CoachSkillsRow {
  std::int32_t recruiting = 0;
  std::int32_t scouting = 0;
  std::int32_t development = 0;
  std::int32_t points = 0;
  friend bool operator==(const CoachSkillsRow&, const CoachSkillsRow&) = default;
};
// No such coach is the no-row database error.
Result<CoachSkillsRow, AppError> load_coach_skills(db::Connection& c, std::int64_t coach_id);
// Sets the three ratings and takes `spent` off the points, in one statement.
Result<void, AppError> store_coach_skills(db::Connection& c, std::int64_t coach_id, std::int32_t recruiting,
                                          std::int32_t scouting, std::int32_t development, std::int64_t spent);
// "First Last"; no such coach is the no-row database error.
Result<std::string, AppError> load_coach_name(db::Connection& c, std::int64_t coach_id);
// "First Last", or none when the coach row is gone.
Result<std::optional<std::string>, AppError> find_coach_name(db::Connection& c, std::int64_t coach_id);

// The coach takes over a program as its head coach from `hired_year`, at the program's
// prestige of now.
Result<void, AppError> move_head_coach(db::Connection& c, std::int64_t coach_id, std::int64_t program_id,
                                       std::int64_t hired_year, std::int64_t hire_prestige);

// The coach's hired year, `otherwise` when he has none; no such coach is the no-row database error.
Result<std::int64_t, AppError> load_hired_year_or(db::Connection& c, std::int64_t coach_id, std::int64_t otherwise);

// A coach as his history shows him: name, present program and whether he retired.
struct CoachCard {
  std::string name;  // "First Last"
  std::optional<std::int64_t> program_id;
  bool retired = false;
};
Result<std::optional<CoachCard>, AppError> find_coach_card(db::Connection& c, std::int64_t coach_id);

// One coach-of-the-year win: the national award has no conference.
struct CoachHonor {
  std::int64_t year = 0;
  std::int64_t program_id = 0;
  std::string school;
  std::optional<std::string> conference;  // abbreviation
};
// Newest year first; within a year the national award first.
Result<std::vector<CoachHonor>, AppError> load_coach_honors(db::Connection& c, std::int64_t coach_id);

}  // namespace quill::app
