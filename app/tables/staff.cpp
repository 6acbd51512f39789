/*
 * Reads coaches from the database and adds figures worked out from their ratings. For full rows,
 * the caller supplies the condition, which is placed between a fixed column list and a fixed
 * ordering before the query runs. A narrower query returns just the development ratings of one
 * program's coaches.
 */
#include "app/tables/staff.hpp"

#include "app/db/query.hpp"
#include "app/db/row.hpp"
#include "app/db/row_form.hpp"
#include "app/tables/table_io.hpp"
#include "engine/league/staff.hpp"

namespace quill::app {

namespace {

using db::column;

inline constexpr db::RowForm kStaffCoachForm{
    column("id", &StaffCoach::id), column("first_name || ' ' || last_name", &StaffCoach::name),
    column("role", &StaffCoach::role), column("recruiting", &StaffCoach::recruiting),
    column("scouting", &StaffCoach::scouting), column("development", &StaffCoach::development),
    column("salary", &StaffCoach::salary)};
// The caller's condition follows.
constexpr std::string_view kCoachRowsHead = db::statement<kStaffCoachForm, "SELECT ", " FROM coaches\nWHERE ">;
// The comparison gives 0 or 1, so assistants come after the other roles, each group by id. The
// leading spaces keep the caller's text apart from ORDER.
constexpr std::string_view kCoachRowsTail = "  ORDER BY role = 'assistant', id";

db::DbResult<StaffCoach> read_staff_coach(const db::Statement& st) {
  QUILL_TRY(StaffCoach s, kStaffCoachForm.read(st));
  // These three are not stored: each is computed from a rating just read, so the form must run
  // first.
  s.pitches = staff_pitches(s.recruiting);
  s.scouts = staff_scouts(s.scouting);
  s.picks = staff_picks(s.development);
  return s;
}

constexpr std::string_view kStaffDevelopmentsSql = "SELECT development FROM coaches WHERE program_id = ?1";

}  // namespace

Result<std::vector<StaffCoach>, AppError> load_coach_rows(db::Connection& c, CoachClause where,
                                                          std::optional<std::int64_t> p1) {
  std::string sql(kCoachRowsHead);
  // The clause becomes part of the SQL as it stands, so a changing value belongs in `p1`, not in
  // the text.
  sql.append(where.text).append(kCoachRowsTail);
  return db::query_all<StaffCoach>(c, sql, read_staff_coach, p1);
}

Result<std::vector<std::int32_t>, AppError> load_staff_developments(db::Connection& c, std::int64_t program_id) {
  return db::query_all<std::int32_t>(
      c, kStaffDevelopmentsSql, [](const db::Statement& st) { return db::i32_column(st, 0); }, program_id);
}

}  // namespace quill::app
