#pragma once
// The budgets table: one program's books per offseason, and the two allocations the program
// decides in the budget phase.
#include <cstdint>
#include <optional>
#include <vector>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "common/result.hpp"
#include "engine/league/budget.hpp"

namespace quill::app {

// The program's books, oldest first.
Result<std::vector<Budget>, AppError> load_budget_rows(db::Connection& c, std::int64_t program_id);
// The program's books of one year, through the key; none before that year's books are closed.
Result<std::optional<Budget>, AppError> load_year_budget(db::Connection& c, std::int64_t program_id,
                                                         std::int64_t year);

struct BudgetSplit {
  std::int64_t development = 0;
  std::int64_t recruiting = 0;
  friend bool operator==(const BudgetSplit&, const BudgetSplit&) = default;
};
// The split of the program's latest books; (0, 0) without books.
Result<BudgetSplit, AppError> load_budget_split(db::Connection& c, std::int64_t program_id);
// The split of one year's books; none when that year's books are not open.
Result<std::optional<BudgetSplit>, AppError> load_year_split(db::Connection& c, std::int64_t program_id,
                                                             std::int64_t year);
Result<void, AppError> store_year_split(db::Connection& c, std::int64_t program_id, std::int64_t year,
                                        const BudgetSplit& split);
// Books a project's cost on the year's projects line; without books for the year nothing changes.
Result<void, AppError> add_project_spending(db::Connection& c, std::int64_t program_id, std::int64_t year,
                                            std::int64_t cost);

// The conference income line of the program's books of the year; none without books.
Result<std::optional<std::int64_t>, AppError> load_conference_income(db::Connection& c, std::int64_t program_id,
                                                                     std::int64_t year);

// A program's new books of the year, as the off-season closes them.
Result<void, AppError> insert_budget_row(db::Connection& c, std::int64_t program_id, const Budget& b);

}  // namespace quill::app
