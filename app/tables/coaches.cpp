/*
 * Reads and writes the coaches table, and joins coach_awards for a coach's wins. Three columns
 * carry a coach's situation from one function to the next: program_id is NULL while he has no job,
 * role tells a head coach from an assistant, and retired keeps him off the market. Hiring, leaving
 * and retiring are each a single UPDATE of these columns, so the row and its id live on and his
 * history can still be looked up. No function here begins a transaction; a caller that needs
 * several moves to hold together has to see to that itself.
 */
#include "app/tables/coaches.hpp"

#include "app/db/row.hpp"
#include "app/db/row_form.hpp"
#include "app/tables/table_io.hpp"

namespace quill::app {
namespace {
using db::column;

// Without an ORDER BY this relies on a program having at most one head coach; with two, either id
// could come back.
constexpr std::string_view kHeadCoachSql = "SELECT id FROM coaches WHERE program_id = ?1 AND role = 'head'";
constexpr std::string_view kInsertCoachSql =
    "INSERT INTO coaches (program_id, first_name, last_name, role, recruiting, scouting, development, debut, original)\n"
    "         VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)";
// EXISTS yields 1 or 0 and can stop at the first match, which makes it a cheap test before loading
// the rows with kUnhiredSql.
constexpr std::string_view kLackHireSql =
    "SELECT EXISTS (SELECT 1 FROM coaches WHERE role = 'head' AND program_id IS NOT NULL AND hired_year IS NULL)";
inline constexpr db::RowForm kUnhiredForm{column("c.id", &UnhiredHeadCoach::id),
                                          column("c.program_id", &UnhiredHeadCoach::program_id),
                                          column("p.prestige", &UnhiredHeadCoach::prestige)};
// The inner join drops coaches whose program_id is NULL, so this selects the coaches that
// kLackHireSql tests for, provided their program row exists.
constexpr std::string_view kUnhiredSql = db::select<kUnhiredForm,
    "FROM coaches c JOIN programs p ON p.id = c.program_id\n"
    "             WHERE c.role = 'head' AND c.hired_year IS NULL">;
constexpr std::string_view kSetHireSql = "UPDATE coaches SET hired_year = ?1, hire_prestige = ?2 WHERE id = ?3";
// Dividing by 3.0 keeps the fraction that integer division would cut off: ratings of 70, 65 and 67
// give 67.33 rather than 67. The comparison with 'head' yields 1 or 0, which fills the bool.
inline constexpr db::RowForm kPayRowForm{column("id", &CoachPayRow::id),
                                         column("(recruiting + scouting + development) / 3.0", &CoachPayRow::average),
                                         column("role = 'head'", &CoachPayRow::head)};
// There is no WHERE clause, so coaches on the market and retired ones are returned as well.
constexpr std::string_view kPayRowsSql = db::select<kPayRowForm, "FROM coaches">;
constexpr std::string_view kSetSalarySql = "UPDATE coaches SET salary = ?1 WHERE id = ?2";
constexpr std::string_view kClearHeadSalarySql = "UPDATE coaches SET salary = 0 WHERE program_id = ?1 AND role = 'head'";
constexpr std::string_view kCountAssistantsSql =
    "SELECT COUNT(*) FROM coaches WHERE program_id = ?1 AND role = 'assistant'";
constexpr std::string_view kMeanRatingSql = "SELECT (recruiting + scouting + development) / 3.0 FROM coaches WHERE id = ?1";
// The WHERE clause tests that the coach is still on the market in the same statement that hires
// him, so no separate check is needed before it. Setting the role makes him an assistant whatever
// his row said before.
constexpr std::string_view kHireSql =
    "UPDATE coaches SET program_id = ?1, role = 'assistant',\n"
    "                            salary = ?3 WHERE id = ?2 AND program_id IS NULL AND retired = 0";
// Both the program and the role must match, so a head coach or another program's assistant is left
// alone. His salary stays in the row, but it no longer counts for the program because kSalariesSql
// sums by program_id.
constexpr std::string_view kFireSql =
    "UPDATE coaches SET program_id = NULL WHERE id = ?1 AND program_id = ?2 AND role = 'assistant'";
inline constexpr db::RowForm kHireTermsForm{column("p.prestige", &HireTerms::prestige),
                                            column("c.hired_year", &HireTerms::hired_year),
                                            column("c.hire_prestige", &HireTerms::hire_prestige)};
// The join ties the coach to the query by his id alone, not by his program_id. The prestige is
// therefore that of the program asked for, even if the coach works elsewhere.
constexpr std::string_view kHireTermsSql =
    db::select<kHireTermsForm, "FROM programs p JOIN coaches c ON c.id = ?2 WHERE p.id = ?1">;
// The year is bound as ?1 inside the column list, so a query built from this form needs it even
// when its tail has no parameter. For the year 2030, a coach without a hire year or debut gets
// 2030 for both; one hired in 2027 without a debut gets 2027 as his debut.
inline constexpr db::RowForm kHeadCoachForm{
    column("c.id", &HeadCoachRow::id),
    column("c.program_id", &HeadCoachRow::program_id),
    column("COALESCE(c.hired_year, ?1)", &HeadCoachRow::hired_year),
    column("COALESCE(c.hire_prestige, p.prestige)", &HeadCoachRow::hire_prestige),
    column("COALESCE(c.debut, c.hired_year, ?1)", &HeadCoachRow::debut),
    column("c.original", &HeadCoachRow::original)};
constexpr std::string_view kHeadCoachesSql = db::select<kHeadCoachForm,
    "\nFROM coaches c JOIN programs p ON p.id = c.program_id\n"
    "WHERE c.role = 'head' ORDER BY c.id">;
constexpr std::string_view kAddPointsSql = "UPDATE coaches SET points = points + ?1 WHERE id = ?2";
// The role is left as it was, so a retired head coach still reads 'head'. He drops out of the head
// coach queries because those need a program, and out of the market because that needs retired =
// 0.
constexpr std::string_view kRetireSql = "UPDATE coaches SET program_id = NULL, retired = 1 WHERE id = ?1";
// The role has to change along with the program, since the market is where assistants are hired
// from. Clearing the hire year and prestige keeps the terms of the lost job from being read as
// those of a later one. His debut, points and salary stay.
constexpr std::string_view kFireHeadSql =
    "UPDATE coaches SET program_id = NULL, role = 'assistant', hired_year = NULL, hire_prestige = NULL\n"
    "WHERE id = ?1";
// Nine parameters fill eleven columns: the role is a literal, and ?8 is used twice, as hire year
// and as debut.
constexpr std::string_view kInsertHeadSql =
    "INSERT INTO coaches (program_id, first_name, last_name, role, recruiting, scouting, development, salary,\n"
    "hired_year, hire_prestige, debut)\n"
    "VALUES (?1, ?2, ?3, 'head', ?4, ?5, ?6, ?7, ?8, ?9, ?8)";
// Only the id is matched, unlike kFireSql, so the caller has to pick an assistant; the role is not
// changed here.
constexpr std::string_view kReleaseSql = "UPDATE coaches SET program_id = NULL WHERE id = ?1";
// Unlike kHireSql this does not test that the coach is on the market: whoever has the id is moved
// to the program, and no count of changed rows is reported.
constexpr std::string_view kSignAssistantSql =
    "UPDATE coaches SET program_id = ?1, role = 'assistant', salary = ?2 WHERE id = ?3";
}  // namespace

Result<std::optional<std::int64_t>, AppError> find_head_coach(db::Connection& c, std::int64_t program_id) {
  return db::query_first<std::int64_t>(c, kHeadCoachSql, first_int, program_id);
}

// The inserter keeps a pointer to the connection next to the prepared statement, so the connection
// must outlive it.
Result<CoachInserter, AppError> CoachInserter::prepare(db::Connection& c) {
  QUILL_TRY(auto st, c.prepare(kInsertCoachSql));
  return CoachInserter(c, std::move(st));
}

Result<std::int64_t, AppError> CoachInserter::insert(std::optional<std::int64_t> program, const GeneratedCoach& coach,
                                                     std::int64_t debut, bool original) {
  // The role is stored as the enum's name, which has to be the same text the queries here compare
  // with, 'head' or 'assistant'.
  QUILL_TRY(db::run_bound(st_, program, coach.first_name, coach.last_name, enum_name(coach.role),
                          static_cast<std::int64_t>(coach.recruiting), static_cast<std::int64_t>(coach.scouting),
                          static_cast<std::int64_t>(coach.development), debut, original));
  // This is the id of the last row inserted on the whole connection, so it has to be read before
  // another insert runs there.
  return c_->last_insert_rowid();
}

Result<bool, AppError> head_coaches_lack_hire_year(db::Connection& c) {
  QUILL_TRY(auto r, query_int(c, kLackHireSql));
  return r != 0;
}

Result<std::vector<UnhiredHeadCoach>, AppError> load_unhired_head_coaches(db::Connection& c) {
  return db::query_all<UnhiredHeadCoach>(c, kUnhiredSql, kUnhiredForm.reader());
}

Result<void, AppError> set_hire(db::Connection& c, std::int64_t coach_id, std::int64_t year, std::int64_t prestige) {
  return run_statement(c, kSetHireSql, year, prestige, coach_id);
}

Result<std::vector<CoachPayRow>, AppError> load_coach_pay_rows(db::Connection& c) {
  return db::query_all<CoachPayRow>(c, kPayRowsSql, kPayRowForm.reader());
}

Result<void, AppError> set_salary(db::Connection& c, std::int64_t coach_id, std::int64_t salary) {
  return run_statement(c, kSetSalarySql, salary, coach_id);
}

// It writes a zero once rather than setting a lasting rule: a later set_salary for the same coach
// puts a salary back, so clearing has to come after salaries are assigned.
Result<void, AppError> clear_head_coach_salary(db::Connection& c, std::int64_t program_id) {
  return run_statement(c, kClearHeadSalarySql, program_id);
}

Result<std::int64_t, AppError> count_assistants(db::Connection& c, std::int64_t program_id) {
  return query_int(c, kCountAssistantsSql, program_id);
}

Result<std::optional<double>, AppError> load_coach_mean_rating(db::Connection& c, std::int64_t coach_id) {
  // The value is read as a real number so that the thirds survive; the id either matches one row
  // or gives none.
  return db::query_first<double>(
      c, kMeanRatingSql, [](const db::Statement& st) { return db::real_column(st, 0); }, coach_id);
}

Result<bool, AppError> hire_assistant(db::Connection& c, std::int64_t program_id, std::int64_t coach_id,
                                      std::int64_t salary) {
  QUILL_TRY(run_statement(c, kHireSql, program_id, coach_id, salary));
  // The count of changed rows belongs to the latest statement on the connection, so it is read
  // straight after the UPDATE. Zero means that the WHERE clause turned the coach down, which is an
  // ordinary answer and not an error.
  return c.changes() > 0;
}

Result<bool, AppError> release_assistant(db::Connection& c, std::int64_t program_id, std::int64_t coach_id) {
  QUILL_TRY(run_statement(c, kFireSql, coach_id, program_id));
  return c.changes() > 0;
}

namespace {
constexpr std::string_view kFreeAgentsSql = "SELECT COUNT(*) FROM coaches WHERE program_id IS NULL AND retired = 0";
// SUM over no rows is NULL in SQL, so COALESCE is what turns an empty staff into 0.
constexpr std::string_view kSalariesSql = "SELECT COALESCE(SUM(salary), 0) FROM coaches WHERE program_id = ?1";
// One coach's rating with his program, held only until load_program_developments groups the rows.
struct StaffDevelopment {
  std::int64_t program_id = 0;
  std::int32_t development = 0;
};
inline constexpr db::RowForm kStaffDevelopmentForm{column("program_id", &StaffDevelopment::program_id),
                                                   column("development", &StaffDevelopment::development)};
constexpr std::string_view kDevelopmentsSql =
    db::select<kStaffDevelopmentForm, "FROM coaches WHERE program_id IS NOT NULL">;
}  // namespace

Result<std::int64_t, AppError> count_free_agent_coaches(db::Connection& c) { return query_int(c, kFreeAgentsSql); }

Result<std::int64_t, AppError> sum_program_salaries(db::Connection& c, std::int64_t program_id) {
  return query_int(c, kSalariesSql, program_id);
}

// Loads the coaches of all programs in one query and groups them in memory. The head coach's
// rating is in the list beside the assistants', unmarked, and the order within a list is not fixed
// because the query has no ORDER BY.
Result<std::map<std::int64_t, std::vector<std::int32_t>>, AppError> load_program_developments(db::Connection& c) {
  QUILL_TRY(auto rows, db::query_all<StaffDevelopment>(c, kDevelopmentsSql, kStaffDevelopmentForm.reader()));
  std::map<std::int64_t, std::vector<std::int32_t>> out;
  for (const StaffDevelopment& e : rows) out[e.program_id].push_back(e.development);
  return out;
}

}  // namespace quill::app

namespace quill::app {
namespace {
inline constexpr db::RowForm kCoachSkillsForm{
    db::column("recruiting", &CoachSkillsRow::recruiting), db::column("scouting", &CoachSkillsRow::scouting),
    db::column("development", &CoachSkillsRow::development), db::column("points", &CoachSkillsRow::points)};
constexpr std::string_view kCoachSkillsSql = db::select<kCoachSkillsForm, "FROM coaches WHERE id = ?1">;
// The ratings are replaced by the values given, while the points are lowered by the amount spent:
// 5 points with 3 spent leave 2. Nothing here compares the amount with the points at hand, so the
// caller has to do that first.
constexpr std::string_view kStoreSkillsSql =
    "UPDATE coaches SET recruiting = ?1, scouting = ?2, development = ?3, points = points - ?4 WHERE id = ?5";
constexpr std::string_view kCoachNameSql = "SELECT first_name || ' ' || last_name FROM coaches WHERE id = ?1";
}  // namespace

Result<CoachSkillsRow, AppError> load_coach_skills(db::Connection& c, std::int64_t coach_id) {
  return db::query_row<CoachSkillsRow>(c, kCoachSkillsSql, kCoachSkillsForm.reader(), coach_id);
}

Result<void, AppError> store_coach_skills(db::Connection& c, std::int64_t coach_id, std::int32_t recruiting,
                                          std::int32_t scouting, std::int32_t development, std::int64_t spent) {
  return run_statement(c, kStoreSkillsSql, recruiting, scouting, development, spent, coach_id);
}

Result<std::string, AppError> load_coach_name(db::Connection& c, std::int64_t coach_id) {
  return db::query_row<std::string>(
      c, kCoachNameSql, [](const db::Statement& st) { return db::text_column(st, 0); }, coach_id);
}

Result<std::optional<std::string>, AppError> find_coach_name(db::Connection& c, std::int64_t coach_id) {
  return db::query_first<std::string>(
      c, kCoachNameSql, [](const db::Statement& st) { return db::text_column(st, 0); }, coach_id);
}

// The row moves as it is, so the former program is left without this coach. The role is not
// written, so he must already be a head coach for find_head_coach to find him at the new program.
// Debut, points and salary carry over.
Result<void, AppError> move_head_coach(db::Connection& c, std::int64_t coach_id, std::int64_t program_id,
                                       std::int64_t hired_year, std::int64_t hire_prestige) {
  return run_statement(c, "UPDATE coaches SET program_id = ?1, hired_year = ?2, hire_prestige = ?3 WHERE id = ?4",
                       program_id, hired_year, hire_prestige, coach_id);
}

namespace {
// The fallback is applied inside the query, so a missing hire year gives ?2, while a missing coach
// still gives no row at all.
constexpr std::string_view kHiredYearSql = "SELECT COALESCE(hired_year, ?2) FROM coaches WHERE id = ?1";
inline constexpr db::RowForm kCoachCardForm{db::column("first_name || ' ' || last_name", &CoachCard::name),
                                            db::column("program_id", &CoachCard::program_id),
                                            db::column("retired", &CoachCard::retired)};
constexpr std::string_view kCoachCardSql = db::select<kCoachCardForm, "FROM coaches WHERE id = ?1">;
inline constexpr db::RowForm kCoachHonorForm{
    db::column("a.year", &CoachHonor::year), db::column("a.program_id", &CoachHonor::program_id),
    db::column("p.school", &CoachHonor::school), db::column("k.abbrev", &CoachHonor::conference)};
// Rank 1 keeps the wins and drops the other finalists. The LEFT JOIN is needed because a national
// award has no conference, and an inner join would lose it. The last sort key is 0 for a national
// award and 1 for a conference one, which puts the national one first within a year. The school
// comes from the award's own program, so it stays right after the coach has moved on.
constexpr std::string_view kCoachHonorsSql = db::select<kCoachHonorForm,
    "FROM coach_awards a\n"
    "  JOIN programs p ON p.id = a.program_id LEFT JOIN conferences k ON k.id = a.conference_id\n"
    " WHERE a.coach_id = ?1 AND a.rank = 1 ORDER BY a.year DESC, a.conference_id IS NOT NULL">;
}  // namespace

Result<std::int64_t, AppError> load_hired_year_or(db::Connection& c, std::int64_t coach_id, std::int64_t otherwise) {
  return query_int(c, kHiredYearSql, coach_id, otherwise);
}

Result<std::optional<CoachCard>, AppError> find_coach_card(db::Connection& c, std::int64_t coach_id) {
  return db::query_first<CoachCard>(c, kCoachCardSql, kCoachCardForm.reader(), coach_id);
}

Result<std::vector<CoachHonor>, AppError> load_coach_honors(db::Connection& c, std::int64_t coach_id) {
  return db::query_all<CoachHonor>(c, kCoachHonorsSql, kCoachHonorForm.reader(), coach_id);
}

Result<HireTerms, AppError> load_hire_terms(db::Connection& c, std::int64_t program_id, std::int64_t coach_id) {
  return db::query_row<HireTerms>(c, kHireTermsSql, kHireTermsForm.reader(), program_id, coach_id);
}

Result<std::vector<HeadCoachRow>, AppError> load_head_coaches(db::Connection& c, std::int64_t year) {
  return db::query_all<HeadCoachRow>(c, kHeadCoachesSql, kHeadCoachForm.reader(), year);
}

Result<void, AppError> add_coach_points(db::Connection& c, std::int64_t coach_id, std::int64_t points) {
  return run_statement(c, kAddPointsSql, points, coach_id);
}

Result<void, AppError> retire_coach(db::Connection& c, std::int64_t coach_id) {
  return run_statement(c, kRetireSql, coach_id);
}

Result<void, AppError> fire_head_coach(db::Connection& c, std::int64_t coach_id) {
  return run_statement(c, kFireHeadSql, coach_id);
}

Result<void, AppError> insert_head_coach(db::Connection& c, const NewHeadCoach& h) {
  return run_statement(c, kInsertHeadSql, h.program_id, h.first_name, h.last_name, h.recruiting, h.scouting,
                       h.development, h.salary, h.first_season, h.hire_prestige);
}

Result<void, AppError> release_coach(db::Connection& c, std::int64_t coach_id) {
  return run_statement(c, kReleaseSql, coach_id);
}

Result<void, AppError> sign_assistant(db::Connection& c, std::int64_t program_id, std::int64_t coach_id,
                                      std::int64_t salary) {
  return run_statement(c, kSignAssistantSql, program_id, salary, coach_id);
}

}  // namespace quill::app
