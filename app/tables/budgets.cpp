#include "app/tables/budgets.hpp"

#include "app/db/row.hpp"
#include "app/tables/table_io.hpp"

namespace quill::app {

namespace {

constexpr std::string_view kBudgetRowsSql =
    "SELECT year, conference, tickets, postseason, boosters, donors, camps, university, salaries, scholarships,\n"
    "                    upkeep, travel, development, recruiting, projects, operations, home_games, demand, fans, ticket_price,\n"
    "                    exit_fee\n"
    "             FROM budgets WHERE program_id = ?1 ORDER BY year";
constexpr std::string_view kLatestSplitSql =
    "SELECT development, recruiting FROM budgets WHERE program_id = ?1 ORDER BY year DESC LIMIT 1";
constexpr std::string_view kYearSplitSql = "SELECT development, recruiting FROM budgets WHERE program_id = ?1 AND year = ?2";
constexpr std::string_view kStoreSplitSql =
    "UPDATE budgets SET development = ?1, recruiting = ?2 WHERE program_id = ?3 AND year = ?4";
constexpr std::string_view kAddProjectsSql =
    "UPDATE budgets SET projects = projects + ?1 WHERE program_id = ?2 AND year = ?3";

db::DbResult<Budget> read_budget(const db::Statement& st) {
  db::Row row(st);
  Budget b;
  // The select order is not the field order.
  for (std::int64_t* f : {&b.year, &b.conference, &b.tickets, &b.postseason, &b.boosters, &b.donors, &b.camps,
                          &b.university, &b.salaries, &b.scholarships, &b.upkeep, &b.travel, &b.development,
                          &b.recruiting, &b.projects, &b.operations, &b.home_games, &b.demand, &b.fans,
                          &b.ticket_price, &b.exit_fee}) {
    *f = row.i64();
  }
  return row.done(b);
}

db::DbResult<BudgetSplit> read_split(const db::Statement& st) {
  db::Row row(st);
  BudgetSplit s{row.i64(), row.i64()};
  return row.done(s);
}

}  // namespace

Result<std::vector<Budget>, AppError> load_budget_rows(db::Connection& c, std::int64_t program_id) {
  return db::query_all<Budget>(c, kBudgetRowsSql, read_budget, program_id);
}

Result<BudgetSplit, AppError> load_budget_split(db::Connection& c, std::int64_t program_id) {
  QUILL_TRY(auto r, db::query_first<BudgetSplit>(c, kLatestSplitSql, read_split, program_id));
  return r.value_or(BudgetSplit{});
}

Result<std::optional<BudgetSplit>, AppError> load_year_split(db::Connection& c, std::int64_t program_id,
                                                             std::int64_t year) {
  return db::query_first<BudgetSplit>(c, kYearSplitSql, read_split, program_id, year);
}

Result<void, AppError> store_year_split(db::Connection& c, std::int64_t program_id, std::int64_t year,
                                        const BudgetSplit& split) {
  return run_statement(c, kStoreSplitSql, split.development, split.recruiting, program_id, year);
}

Result<void, AppError> add_project_spending(db::Connection& c, std::int64_t program_id, std::int64_t year,
                                            std::int64_t cost) {
  return run_statement(c, kAddProjectsSql, cost, program_id, year);
}

Result<std::optional<std::int64_t>, AppError> load_conference_income(db::Connection& c, std::int64_t program_id,
                                                                     std::int64_t year) {
  return db::query_first<std::int64_t>(c, "SELECT conference FROM budgets WHERE program_id = ?1 AND year = ?2",
                                       first_int, program_id, year);
}

namespace {
constexpr std::string_view kInsertBudgetSql =
    "INSERT INTO budgets (program_id, year, conference, tickets, postseason, boosters, donors, camps, university,\n"
    "  salaries, scholarships, upkeep, travel, development, recruiting, projects, operations, home_games, demand,\n"
    "  fans, ticket_price, exit_fee)\n"
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20, ?21, ?22)";
}  // namespace

Result<void, AppError> insert_budget_row(db::Connection& c, std::int64_t program_id, const Budget& b) {
  return run_statement(c, kInsertBudgetSql, program_id, b.year, b.conference, b.tickets, b.postseason, b.boosters,
                       b.donors, b.camps, b.university, b.salaries, b.scholarships, b.upkeep, b.travel, b.development,
                       b.recruiting, b.projects, b.operations, b.home_games, b.demand, b.fans, b.ticket_price,
                       b.exit_fee);
}

}  // namespace quill::app
