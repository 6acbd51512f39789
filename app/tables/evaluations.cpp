/*
 * Stores the verdict on a coach's season and reads it back as single rows, short histories and
 * joined lists. Queries of several columns take both their select list and their reader from one
 * row form, so the column order is stated once; queries of a single value read column 0. Rows
 * enter through insert_evaluation, and keep_program_evaluations can later change their outcome,
 * which also decides whether the carousel query lists them. Histories are sorted and cut in SQL,
 * so callers receive them newest first and already limited.
 */
#include "app/tables/evaluations.hpp"

#include "app/db/row.hpp"
#include "app/db/row_form.hpp"
#include "app/tables/table_io.hpp"

namespace quill::app {

namespace {
using db::column;

constexpr std::string_view kLatestSecuritySql =
    "SELECT security FROM evaluations WHERE coach_id = ?1 AND program_id = ?2 ORDER BY year DESC LIMIT 1";
// A plain INSERT: a row that clashes with a key of the table is an error and does not replace the
// stored verdict.
constexpr std::string_view kInsertEvaluationSql =
    "INSERT INTO evaluations (coach_id, year, program_id, expectation, score, recruiting, class_rank,\n"
    "expected_class_rank, grade, security, seasons, outcome, points)\n"
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13)";
// The year itself is excluded, so the result is the same whether or not that year's evaluation has
// been inserted yet. With rows for 2026 to 2030 and year 2030, it gives 2029, 2028 and 2027.
constexpr std::string_view kEarlierGradesSql =
    "SELECT grade FROM evaluations WHERE coach_id = ?1 AND program_id = ?2 AND year < ?3 ORDER BY year DESC LIMIT 3";
// There is no program filter, so scores follow the coach from one program to the next. There is no
// year bound either: a verdict already inserted for the current season is the first of the five.
constexpr std::string_view kLatestScoresSql =
    "SELECT score FROM evaluations WHERE coach_id = ?1 ORDER BY year DESC LIMIT 5";
// Matches by program and not by coach, so it covers whichever coach was evaluated there that year.
// Only the outcome changes; grade, security and points keep the values they were inserted with.
constexpr std::string_view kKeepProgramSql =
    "UPDATE evaluations SET outcome = 'kept' WHERE year = ?1 AND program_id = ?2";
// Ordered by coach so that equal margins and scores never depend on the plan the database picks.
inline constexpr db::RowForm kAwardCandidateForm{
    column("e.coach_id", &CoachAwardCandidate::coach_id), column("e.program_id", &CoachAwardCandidate::program_id),
    column("p.conference_id", &CoachAwardCandidate::conference_id),
    column("e.score - e.expectation", &CoachAwardCandidate::margin), column("e.score", &CoachAwardCandidate::score)};
// The join to seasons needs the same program and the same year, and the sum of wins and losses
// must be above zero, so a coach without a season row or with a 0-0 record is no candidate. The
// margin is negative when the score fell short: score 3 against expectation 5 gives -2.
constexpr std::string_view kAwardCandidatesSql = db::select<kAwardCandidateForm,
    "\nFROM evaluations e JOIN seasons s ON s.program_id = e.program_id AND s.year = e.year\n"
    "JOIN programs p ON p.id = e.program_id\n"
    "WHERE e.year = ?1 AND s.w + s.l > 0 ORDER BY e.coach_id">;

inline constexpr db::RowForm kEvaluationForm{column("program_id", &EvaluationRow::program_id),
                                             column("outcome", &EvaluationRow::outcome)};
constexpr std::string_view kEvaluationSql =
    db::select<kEvaluationForm, "FROM evaluations WHERE coach_id = ?1 AND year = ?2">;

// Adapts the column reader to the one-argument form that query_all takes, for queries whose only
// column is a real number.
db::DbResult<double> first_real(const db::Statement& st) { return db::real_column(st, 0); }
}  // namespace

Result<std::optional<EvaluationRow>, AppError> find_evaluation(db::Connection& c, std::int64_t coach_id,
                                                               std::int64_t year) {
  return db::query_first<EvaluationRow>(c, kEvaluationSql, kEvaluationForm.reader(), coach_id, year);
}

namespace {
// The table prefixes are needed: evaluations and seasons both have year and program_id, so the
// bare names would be ambiguous in the join.
inline constexpr db::RowForm kEvaluatedSeasonForm{
    column("e.year", &EvaluatedSeasonRow::year),
    column("e.program_id", &EvaluatedSeasonRow::program_id),
    column("p.school", &EvaluatedSeasonRow::school),
    column("s.w", &EvaluatedSeasonRow::w),
    column("s.l", &EvaluatedSeasonRow::l),
    column("s.finish", &EvaluatedSeasonRow::finish),
    column("s.net_rank", &EvaluatedSeasonRow::net_rank),
    column("e.expectation", &EvaluatedSeasonRow::expectation),
    column("e.score", &EvaluatedSeasonRow::score),
    column("e.grade", &EvaluatedSeasonRow::grade),
    column("e.security", &EvaluatedSeasonRow::security),
    column("e.outcome", &EvaluatedSeasonRow::outcome)};
constexpr std::string_view kEvaluatedSeasonsSql = db::select<kEvaluatedSeasonForm,
    "\n  FROM evaluations e JOIN programs p ON p.id = e.program_id\n"
    "  JOIN seasons s ON s.program_id = e.program_id AND s.year = e.year\n"
    " WHERE e.coach_id = ?1 ORDER BY e.year DESC">;
inline constexpr db::RowForm kEvaluationDetailForm{
    column("program_id", &EvaluationDetail::program_id),
    column("expectation", &EvaluationDetail::expectation),
    column("score", &EvaluationDetail::score),
    column("recruiting", &EvaluationDetail::recruiting),
    column("class_rank", &EvaluationDetail::class_rank),
    column("expected_class_rank", &EvaluationDetail::expected_class_rank),
    column("grade", &EvaluationDetail::grade),
    column("security", &EvaluationDetail::security),
    column("seasons", &EvaluationDetail::seasons),
    column("outcome", &EvaluationDetail::outcome),
    column("points", &EvaluationDetail::points)};
constexpr std::string_view kEvaluationDetailSql =
    db::select<kEvaluationDetailForm, "\n  FROM evaluations WHERE coach_id = ?1 AND year = ?2">;
inline constexpr db::RowForm kGradeAndSecurityForm{column("grade", &GradeAndSecurity::grade),
                                                   column("security", &GradeAndSecurity::security)};
// Unlike the earlier-grades query, this one includes the year asked for: year 2030 gives 2030,
// 2029, 2028 and 2027 when all four exist. Years after it are left out, so an old season still
// shows the history as it stood then.
constexpr std::string_view kRecentGradesSql = db::select<kGradeAndSecurityForm,
    "FROM evaluations WHERE coach_id = ?1 AND program_id = ?2 AND year <= ?3\n"
    " ORDER BY year DESC LIMIT 4">;
inline constexpr db::RowForm kCarouselForm{
    column("e.program_id", &CarouselRow::program_id),
    column("p.school", &CarouselRow::school),
    column("p.prestige", &CarouselRow::prestige),
    column("k.first_name || ' ' || k.last_name", &CarouselRow::coach),
    column("e.seasons", &CarouselRow::seasons),
    column("e.outcome", &CarouselRow::outcome),
    column("e.coach_id = ?2", &CarouselRow::yours),
    column("e.coach_id", &CarouselRow::coach_id)};
// A kept coach appears only if he is the user's coach and his evaluated program differs from ?3.
// IS NOT is used because ?3 may be NULL when the user has no program: the comparison is then true
// and the row is listed, whereas != would yield NULL and drop it. The school as second sort key
// settles equal prestige.
constexpr std::string_view kCarouselSql = db::select<kCarouselForm,
    "\n  FROM evaluations e JOIN programs p ON p.id = e.program_id JOIN coaches k ON k.id = e.coach_id\n"
    " WHERE e.year = ?1 AND (e.outcome != 'kept' OR (e.coach_id = ?2 AND e.program_id IS NOT ?3))\n"
    " ORDER BY p.prestige DESC, p.school">;
}  // namespace

Result<std::vector<EvaluatedSeasonRow>, AppError> load_evaluated_season_rows(db::Connection& c,
                                                                             std::int64_t coach_id) {
  return db::query_all<EvaluatedSeasonRow>(c, kEvaluatedSeasonsSql, kEvaluatedSeasonForm.reader(), coach_id);
}

Result<std::optional<EvaluationDetail>, AppError> find_evaluation_detail(db::Connection& c, std::int64_t coach_id,
                                                                         std::int64_t year) {
  return db::query_first<EvaluationDetail>(c, kEvaluationDetailSql, kEvaluationDetailForm.reader(), coach_id, year);
}

Result<std::vector<GradeAndSecurity>, AppError> load_recent_grades(db::Connection& c, std::int64_t coach_id,
                                                                   std::int64_t program_id, std::int64_t year) {
  return db::query_all<GradeAndSecurity>(c, kRecentGradesSql, kGradeAndSecurityForm.reader(), coach_id, program_id,
                                         year);
}

Result<std::vector<CarouselRow>, AppError> load_carousel_rows(db::Connection& c, std::int64_t year,
                                                              std::int64_t user_coach,
                                                              std::optional<std::int64_t> user_program) {
  return db::query_all<CarouselRow>(c, kCarouselSql, kCarouselForm.reader(), year, user_coach, user_program);
}

Result<std::optional<std::int64_t>, AppError> find_latest_security(db::Connection& c, std::int64_t coach_id,
                                                                   std::int64_t program_id) {
  // An empty result stays distinct from a stored score of 0, so a caller can tell a coach new to
  // the program from one whose security has run out.
  return db::query_first<std::int64_t>(c, kLatestSecuritySql, first_int, coach_id, program_id);
}

Result<void, AppError> insert_evaluation(db::Connection& c, const NewEvaluation& e) {
  // The arguments bind by position to ?1 through ?13 and must keep the order of the column list.
  // Several neighbours share a type, such as class_rank and expected_class_rank, so a swap would
  // compile and store the wrong figures.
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
  return db::query_all<CoachAwardCandidate>(c, kAwardCandidatesSql, kAwardCandidateForm.reader(), year);
}

}  // namespace quill::app
