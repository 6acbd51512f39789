/*
 * Writes the coach_awards rows, one finalist per insert; to rewrite a year, the delete has to run
 * first, because it would also remove rows just inserted.
 */
#include "app/tables/coach_awards.hpp"

#include "app/tables/table_io.hpp"

namespace quill::app {

namespace {
constexpr std::string_view kDeleteSql = "DELETE FROM coach_awards WHERE year = ?1";
constexpr std::string_view kInsertSql =
    "INSERT INTO coach_awards (year, conference_id, rank, coach_id, program_id) VALUES (?1, ?2, ?3, ?4, ?5)";
}  // namespace

// Only the year is matched, so national and conference awards go together.
Result<void, AppError> delete_coach_awards(db::Connection& c, std::int64_t year) {
  return run_statement(c, kDeleteSql, year);
}

Result<void, AppError> insert_coach_award(db::Connection& c, std::int64_t year, std::optional<std::int64_t> conference,
                                          std::int64_t rank, std::int64_t coach_id, std::int64_t program_id) {
  return run_statement(c, kInsertSql, year, conference, rank, coach_id, program_id);
}

}  // namespace quill::app
