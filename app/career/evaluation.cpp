#include "app/career/evaluation.hpp"

#include <algorithm>

#include "app/career/board_expectations.hpp"
#include "app/career/carousel_view.hpp"
#include "app/career/coach_skills_json.hpp"
#include "app/career/invite_view.hpp"
#include "app/career/job_offers_view.hpp"
#include "app/rules.hpp"
#include "app/shared/finish_json.hpp"
#include "app/tables/coaches.hpp"
#include "app/tables/evaluations.hpp"
#include "app/tables/programs.hpp"
#include "app/tables/seasons.hpp"
#include "common/json/out.hpp"
#include "engine/league/evaluation.hpp"

namespace quill::app {

namespace {

// The security a coach starts from at a program before his first evaluation there.
constexpr std::int32_t kFirstSecurity = 50;

// The evaluation's own figures as the reads left them; the lists shared with other pages
// follow them in the reply.
struct EvaluationFigures {
  std::int64_t year = 0;
  const ProgramSeasonLine& line;
  const EvaluationDetail& e;
  MandateGoal goal;
  const std::vector<GradeAndSecurity>& grades;
  std::int32_t security_before = 0;
  bool firing = false;
  const std::optional<std::string>& moved_to;
};

using Figures = EvaluationFigures;
constexpr json::Outs kEvaluationOut{
    json::out("year", &Figures::year),
    json::out("school", [](const Figures& f) -> const std::string& { return f.line.school; }),
    json::out("expectation", [](const Figures& f) { return f.e.expectation; }),
    json::out("score", [](const Figures& f) { return f.e.score; }),
    json::out("goal", &Figures::goal),
    json::out("net", [](const Figures& f) { return f.line.net_rank; }),
    json::out("finish", [](const Figures& f) { return finish_or_none(f.line.finish); }),
    json::out("w", [](const Figures& f) { return f.line.w; }),
    json::out("l", [](const Figures& f) { return f.line.l; }),
    json::out("class_rank", [](const Figures& f) { return f.e.class_rank; }),
    json::out("expected_class_rank", [](const Figures& f) { return f.e.expected_class_rank; }),
    json::out("recruiting", [](const Figures& f) { return f.e.recruiting; }),  // a non-finite value is written null too
    json::out("grade", [](const Figures& f) { return f.e.grade; }),
    json::out("verdict", [](const Figures& f) { return grade_verdict(f.e.grade); }),
    json::out("grades",
              [](const Figures& f) {
                std::vector<double> grades;
                for (const GradeAndSecurity& g : f.grades) grades.push_back(g.grade);
                return grades;
              }),
    json::out("security_before", &Figures::security_before),
    json::out("security", [](const Figures& f) { return f.e.security; }),
    json::out("status", [](const Figures& f) { return security_level(f.e.security); }),
    json::out("seasons", [](const Figures& f) { return f.e.seasons; }),
    json::out("fired", [](const Figures& f) { return f.e.outcome == "fired"; }),
    json::out("firing", &Figures::firing),
    json::out("moved_to", [](const Figures& f) -> const std::optional<std::string>& { return f.moved_to; })};

}  // namespace

Result<Json, AppError> evaluation(SaveCall& call, const NoArgs&) {
  db::Connection& c = call.db;
  const GameRow& game = call.game;
  // 2. to 4. only in Season Review, and only for a program with a head coach (the phase is
  // refused first, so the adapter must not ask for a program)
  if (game.phase != Phase::PostseasonWrap) return unexpected(AppError::refusal("evaluations come with Season Review"));
  if (!game.user_program_id) return unexpected(AppError::refusal(kChooseProgramFirst));
  QUILL_TRY(const auto head, find_head_coach(c, *game.user_program_id));
  if (!head) return unexpected(AppError::refusal(kChooseProgramFirst));
  const std::int64_t coach = *head;
  // 5. and 6. the field and the league's size, for the goal
  QUILL_TRY(const auto rules, rules_of(game.rules));
  const auto field = static_cast<std::uint32_t>(std::min<std::uint64_t>(rules.field, UINT32_MAX));
  QUILL_TRY(const auto programs, count_programs(c));
  // 7. his evaluation of the year, at the program he was evaluated at (no longer his own when
  // he has taken an offer since)
  QUILL_TRY(const auto found, find_evaluation_detail(c, coach, game.year));
  if (!found) return unexpected(AppError::refusal("no evaluation this season"));
  const EvaluationDetail& e = *found;
  // 8. that program's season
  QUILL_TRY(const auto line, load_season_line(c, e.program_id, game.year));
  // 9. his last grades there, this one first
  QUILL_TRY(const auto grades, load_recent_grades(c, coach, e.program_id, game.year));
  const std::int32_t security_before = grades.size() >= 2 ? grades[1].security : kFirstSecurity;
  // 10. the job he has taken since, if any
  std::optional<std::string> moved_to;
  if (*game.user_program_id != e.program_id) {
    QUILL_TRY(moved_to, load_school_name(c, *game.user_program_id));
  }
  // 15. to 18. the lists and his ratings
  QUILL_TRY(const auto offers, load_job_offers(c, game));
  QUILL_TRY(const auto invites, build_invite_view(c, game, e.program_id));
  QUILL_TRY(const auto carousel, load_carousel(c, game, coach));
  QUILL_TRY(const auto skills, load_coach_skills(c, coach));

  // 11. to 14. and 19. the reply
  json::Writer w;
  w.begin_object();
  kEvaluationOut.write_members(w, EvaluationFigures{game.year, line, e, mandate_goal(e.expectation, programs, field),
                                                    grades, security_before, rules.coach_firing, moved_to});
  write_offers_entry(w, offers);
  write_invites_entry(w, invites);
  write_carousel_entry(w, carousel);
  w.member("points", e.points);
  write_coach_skills_entry(w, "coach", skills);
  w.end_object();
  return json_from(w);
}

}  // namespace quill::app
