/*
 * Loads and stores program budgets through SQL constants and two row forms, one for the whole set
 * of books and one for the development and recruiting split. A form names its columns once, and
 * both the SELECT text and the reader that fills the struct come from it, so the two stay in the
 * same order. Reads take the whole history, one year or the latest year. Writes go through
 * run_statement and report only success or a database error, so an UPDATE that matches no row
 * looks the same as one that changed something.
 */
#include "app/tables/budgets.hpp"

#include "app/db/row_form.hpp"
#include "app/tables/table_io.hpp"

namespace quill::app {

namespace {

using db::column;

// The column list of every whole-budget SELECT. The table's program_id is not part of it, because
// each query is already limited to one program. A new Budget field needs an entry here and also a
// place in the hand-written INSERT further down, which is not built from this form.
inline constexpr db::RowForm kBudgetForm{
    column("year", &Budget::year),
    column("conference", &Budget::conference),
    column("tickets", &Budget::tickets),
    column("postseason", &Budget::postseason),
    column("boosters", &Budget::boosters),
    column("donors", &Budget::donors),
    column("camps", &Budget::camps),
    column("university", &Budget::university),
    column("salaries", &Budget::salaries),
    column("scholarships", &Budget::scholarships),
    column("upkeep", &Budget::upkeep),
    column("travel", &Budget::travel),
    column("development", &Budget::development),
    column("recruiting", &Budget::recruiting),
    column("projects", &Budget::projects),
    column("operations", &Budget::operations),
    column("home_games", &Budget::home_games),
    column("demand", &Budget::demand),
    column("fans", &Budget::fans),
    column("ticket_price", &Budget::ticket_price),
    column("exit_fee", &Budget::exit_fee)};
constexpr std::string_view kBudgetRowsSql = db::select<kBudgetForm, "FROM budgets WHERE program_id = ?1 ORDER BY year">;
constexpr std::string_view kYearBudgetSql = db::select<kBudgetForm, "FROM budgets WHERE program_id = ?1 AND year = ?2">;
inline constexpr db::RowForm kSplitForm{column("development", &BudgetSplit::development),
                                        column("recruiting", &BudgetSplit::recruiting)};
// Newest year first and cut to one row: with books for 2029, 2030 and 2031 it gives the split of
// 2031.
constexpr std::string_view kLatestSplitSql =
    db::select<kSplitForm, "FROM budgets WHERE program_id = ?1 ORDER BY year DESC LIMIT 1">;
constexpr std::string_view kYearSplitSql = db::select<kSplitForm, "FROM budgets WHERE program_id = ?1 AND year = ?2">;
// The parameters are numbered in the order of the SET and WHERE clauses, so the new values are
// bound before the key. Both allocations are written together, so a caller changing one must pass
// the other's present value too.
constexpr std::string_view kStoreSplitSql =
    "UPDATE budgets SET development = ?1, recruiting = ?2 WHERE program_id = ?3 AND year = ?4";
// The addition happens inside the statement, so two costs of 100 and 50 raise the line by 150 with
// no read beforehand. Running it twice for the same project books the cost twice.
constexpr std::string_view kAddProjectsSql =
    "UPDATE budgets SET projects = projects + ?1 WHERE program_id = ?2 AND year = ?3";

}  // namespace

Result<std::vector<Budget>, AppError> load_budget_rows(db::Connection& c, std::int64_t program_id) {
  return db::query_all<Budget>(c, kBudgetRowsSql, kBudgetForm.reader(), program_id);
}

Result<std::optional<Budget>, AppError> load_year_budget(db::Connection& c, std::int64_t program_id,
                                                         std::int64_t year) {
  return db::query_first<Budget>(c, kYearBudgetSql, kBudgetForm.reader(), program_id, year);
}

Result<BudgetSplit, AppError> load_budget_split(db::Connection& c, std::int64_t program_id) {
  QUILL_TRY(auto r, db::query_first<BudgetSplit>(c, kLatestSplitSql, kSplitForm.reader(), program_id));
  // The zero split stands in for missing books, so a caller cannot tell it from a stored (0, 0);
  // load_year_split keeps the two apart.
  return r.value_or(BudgetSplit{});
}

Result<std::optional<BudgetSplit>, AppError> load_year_split(db::Connection& c, std::int64_t program_id,
                                                             std::int64_t year) {
  return db::query_first<BudgetSplit>(c, kYearSplitSql, kSplitForm.reader(), program_id, year);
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
// The 22 parameters are program_id followed by the 21 fields in the order of kBudgetForm. Column
// list, placeholders and the arguments in insert_budget_row are matched by position alone, so a
// field added to one has to go into the same place in the others.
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
