#include "app/tables/job_offers.hpp"

#include "app/db/row.hpp"
#include "app/tables/table_io.hpp"

namespace quill::app {

namespace {
constexpr std::string_view kVacantSql =
    "SELECT p.id, p.prestige FROM programs p\n"
    "WHERE NOT EXISTS (SELECT 1 FROM coaches c WHERE c.program_id = p.id AND c.role = 'head')\n"
    "ORDER BY p.id";
constexpr std::string_view kInsertOfferSql = "INSERT INTO job_offers (year, program_id) VALUES (?1, ?2)";
constexpr std::string_view kDeclineOffersSql =
    "UPDATE job_offers SET status = 'declined' WHERE year = ?1 AND status = 'open'";
}  // namespace

Result<std::vector<Vacancy>, AppError> load_vacant_programs(db::Connection& c) {
  return lift(db::query_all<Vacancy>(c, kVacantSql, [](const db::Statement& st) {
    db::Row row(st);
    Vacancy v{row.i64(), row.i64()};
    return row.done(v);
  }));
}

Result<void, AppError> insert_job_offer(db::Connection& c, std::int64_t year, std::int64_t program_id) {
  return run_statement(c, kInsertOfferSql, year, program_id);
}

Result<void, AppError> decline_open_offers(db::Connection& c, std::int64_t year) {
  return run_statement(c, kDeclineOffersSql, year);
}

}  // namespace quill::app
