/*
 * Checks that a program exists and makes the writes that put the user in charge of it. The writes
 * are separate statements without a transaction here, so a caller who needs all or nothing must
 * provide one.
 */
#include "app/tables/program_choice.hpp"

#include "app/db/query.hpp"
#include "app/tables/table_io.hpp"

namespace quill::app {

namespace {

constexpr std::string_view kProgramExistsSql = "SELECT EXISTS (SELECT 1 FROM programs WHERE id = ?1)";
// The year and the prestige are read by the UPDATE itself, so they are the values stored at that
// moment. The coach is ?3 and the program ?4.
constexpr std::string_view kTakeOverSql =
    "UPDATE coaches SET first_name = ?1, last_name = ?2, salary = 0, hired_year = (SELECT year FROM game WHERE id = 1),"
    "\nhire_prestige = (SELECT prestige FROM programs WHERE id = ?4)"
    "\nWHERE id = ?3";
constexpr std::string_view kRatingsSql = "UPDATE coaches SET recruiting = ?1, scouting = ?2, development = ?3 WHERE id = ?4";
constexpr std::string_view kUserProgramSql = "UPDATE game SET user_program_id = ?1 WHERE id = 1";

template <class... P>
Result<void, AppError> run(db::Connection& c, std::string_view sql, const P&... params) {
  QUILL_TRY(auto st, db::prepare_bound(c, sql, params...));
  return st.run();
}

}  // namespace

Result<bool, AppError> program_exists(db::Connection& c, std::int64_t program_id) {
  QUILL_TRY(auto r, db::query_row<std::int64_t>(c, kProgramExistsSql, first_int, program_id));
  return r != 0;
}

Result<void, AppError> take_over_head_coach(db::Connection& c, std::int64_t coach_id, std::int64_t program_id,
                                            const UserCoach& coach) {
  // The ratings are written only after the names succeed. If the second update fails, the first
  // has already been run.
  if (auto r = run(c, kTakeOverSql, coach.first_name, coach.last_name, coach_id, program_id); !r) return r;
  return run(c, kRatingsSql, coach.recruiting, coach.scouting, coach.development, coach_id);
}

Result<void, AppError> store_user_program(db::Connection& c, std::int64_t program_id) {
  return run(c, kUserProgramSql, program_id);
}

}  // namespace quill::app
