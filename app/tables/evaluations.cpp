#include "app/tables/evaluations.hpp"

#include "app/db/row.hpp"
#include "app/tables/table_io.hpp"

namespace quill::app {

namespace {
constexpr std::string_view kLatestSecuritySql =
    "SELECT security FROM evaluations WHERE coach_id = ?1 AND program_id = ?2 ORDER BY year DESC LIMIT 1";
constexpr std::string_view kInsertEvaluationSql =
    "INSERT INTO evaluations (coach_id, year, program_id, expectation, score, recruiting, class_rank,\n"
    "expected_class_rank, grade, security, seasons, outcome, points)\n"
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13)";
constexpr std::string_view kEarlierGradesSql =
    "SELECT grade FROM evaluations WHERE coach_id = ?1 AND program_id = ?2 AND year < ?3 ORDER BY year DESC LIMIT 3";
constexpr std::string_view kLatestScoresSql =
    "SELECT score FROM evaluations WHERE coach_id = ?1 ORDER BY year DESC LIMIT 5";
constexpr std::string_view kKeepProgramSql =
    "UPDATE evaluations SET outcome = 'kept' WHERE year = ?1 AND program_id = ?2";
// Ordered by coach so that equal margins and scores never depend on the plan the database picks.
constexpr std::string_view kAwardCandidatesSql =
    "SELECT e.coach_id, e.program_id, p.conference_id, e.score - e.expectation, e.score\n"
    "FROM evaluations e JOIN seasons s ON s.program_id = e.program_id AND s.year = e.year\n"
    "JOIN programs p ON p.id = e.program_id\n"
    "WHERE e.year = ?1 AND s.w + s.l > 0 ORDER BY e.coach_id";

db::DbResult<double> first_real(const db::Statement& st) { return db::real_column(st, 0); }
}  // namespace

Result<std::optional<EvaluationRow>, AppError> find_evaluation(db::Connection& c, std::int64_t coach_id,
                                                               std::int64_t year) {
  return db::query_first<EvaluationRow>(
      c, "SELECT program_id, outcome FROM evaluations WHERE coach_id = ?1 AND year = ?2",
      [](const db::Statement& st) {
        db::Row row(st);
        EvaluationRow e{row.i64(), row.text()};
        return row.done(std::move(e));
      },
      coach_id, year);
}

namespace {
constexpr std::string_view kEvaluatedSeasonsSql =
    "SELECT e.year, e.program_id, p.school, s.w, s.l, s.finish, s.net_rank, e.expectation, e.score, e.grade,\n"
    "       e.security, e.outcome\n"
    "  FROM evaluations e JOIN programs p ON p.id = e.program_id\n"
    "  JOIN seasons s ON s.program_id = e.program_id AND s.year = e.year\n"
    " WHERE e.coach_id = ?1 ORDER BY e.year DESC";
constexpr std::string_view kEvaluationDetailSql =
    "SELECT program_id, expectation, score, recruiting, class_rank, expected_class_rank, grade, security, seasons,\n"
    "       outcome, points\n"
    "  FROM evaluations WHERE coach_id = ?1 AND year = ?2";
constexpr std::string_view kRecentGradesSql =
    "SELECT grade, security FROM evaluations WHERE coach_id = ?1 AND program_id = ?2 AND year <= ?3\n"
    " ORDER BY year DESC LIMIT 4";
constexpr std::string_view kCarouselSql =
    "SELECT e.program_id, p.school, p.prestige, k.first_name || ' ' || k.last_name, e.seasons, e.outcome,\n"
    "       e.coach_id = ?2, e.coach_id\n"
    "  FROM evaluations e JOIN programs p ON p.id = e.program_id JOIN coaches k ON k.id = e.coach_id\n"
    " WHERE e.year = ?1 AND (e.outcome != 'kept' OR (e.coach_id = ?2 AND e.program_id IS NOT ?3))\n"
    " ORDER BY p.prestige DESC, p.school";
}  // namespace

Result<std::vector<EvaluatedSeasonRow>, AppError> load_evaluated_season_rows(db::Connection& c,
                                                                             std::int64_t coach_id) {
  return db::query_all<EvaluatedSeasonRow>(
      c, kEvaluatedSeasonsSql,
      [](const db::Statement& st) {
        db::Row row(st);
        EvaluatedSeasonRow e{row.i64(),  row.i64(),  row.text(), row.u32(), row.u32(), row.text(),
                             row.opt_i64(), row.real(), row.real(), row.real(), row.i32(), row.text()};
        return row.done(std::move(e));
      },
      coach_id);
}

Result<std::optional<EvaluationDetail>, AppError> find_evaluation_detail(db::Connection& c, std::int64_t coach_id,
                                                                         std::int64_t year) {
  return db::query_first<EvaluationDetail>(
      c, kEvaluationDetailSql,
      [](const db::Statement& st) {
        db::Row row(st);
        EvaluationDetail e{row.i64(),  row.real(), row.real(), row.opt_real(), row.opt_i64(), row.opt_i64(),
                           row.real(), row.i32(),  row.i64(),  row.text(),     row.i32()};
        return row.done(std::move(e));
      },
      coach_id, year);
}

Result<std::vector<GradeAndSecurity>, AppError> load_recent_grades(db::Connection& c, std::int64_t coach_id,
                                                                   std::int64_t program_id, std::int64_t year) {
  return db::query_all<GradeAndSecurity>(
      c, kRecentGradesSql,
      [](const db::Statement& st) {
        db::Row row(st);
        GradeAndSecurity g{row.real(), row.i32()};
        return row.done(g);
      },
      coach_id, program_id, year);
}

Result<std::vector<CarouselRow>, AppError> load_carousel_rows(db::Connection& c, std::int64_t year,
                                                              std::int64_t user_coach,
                                                              std::optional<std::int64_t> user_program) {
  return db::query_all<CarouselRow>(
      c, kCarouselSql,
      [](const db::Statement& st) {
        db::Row row(st);
        CarouselRow r{row.i64(), row.text(), row.i64(), row.text(), row.i64(), row.text(), row.flag(), row.i64()};
        return row.done(std::move(r));
      },
      year, user_coach, user_program);
}

Result<std::optional<std::int64_t>, AppError> find_latest_security(db::Connection& c, std::int64_t coach_id,
                                                                   std::int64_t program_id) {
  return db::query_first<std::int64_t>(c, kLatestSecuritySql, first_int, coach_id, program_id);
}

Result<void, AppError> insert_evaluation(db::Connection& c, const NewEvaluation& e) {
  return run_statement(c, kInsertEvaluationSql, e.coach_id, e.year, e.program_id, e.expectation, e.score, e.recruiting,
                       e.class_rank, e.expected_class_rank, e.grade, e.security, e.seasons, e.outcome, e.points);
}

Result<std::vector<double>, AppError> load_earlier_grades(db::Connection& c, std::int64_t coach_id,
                                                          std::int64_t program_id, std::int64_t year) {
  return db::query_all<double>(c, kEarlierGradesSql, first_real, coach_id, program_id, year);
}

Result<std::vector<double>, AppError> load_latest_scores(db::Connection& c, std::int64_t coach_id) {
  return db::query_all<double>(c, kLatestScoresSql, first_real, coach_id);
}

Result<void, AppError> keep_program_evaluations(db::Connection& c, std::int64_t year, std::int64_t program_id) {
  return run_statement(c, kKeepProgramSql, year, program_id);
}

Result<std::vector<CoachAwardCandidate>, AppError> load_coach_award_candidates(db::Connection& c, std::int64_t year) {
  return db::query_all<CoachAwardCandidate>(
      c, kAwardCandidatesSql,
      [](const db::Statement& st) {
        db::Row row(st);
        CoachAwardCandidate a{row.i64(), row.i64(), row.i64(), row.real(), row.real()};
        return row.done(a);
      },
      year);
}

}  // namespace quill::app
