/*
 * Stores each program's game plan as JSON text and parses it back into a Plan on load. The writers
 * take the text as given, so a body that does not parse shows up only in load_plans.
 */
#include "app/tables/plans.hpp"

#include <string>
#include <utility>
#include <vector>

#include "app/db/query.hpp"
#include "app/db/row.hpp"
#include "app/db/row_form.hpp"
#include "app/tables/table_io.hpp"

namespace quill::app {

namespace {

struct PlanRow {
  std::int64_t program_id = 0;
  std::string body;
};
inline constexpr db::RowForm kPlanForm{db::column("program_id", &PlanRow::program_id),
                                       db::column("body", &PlanRow::body)};
// A NULL ?1 makes the first test true for every row, so one statement serves both uses: 5 gives
// program 5's plan alone, nullopt gives them all.
constexpr std::string_view kPlansSql = db::select<kPlanForm, "FROM plans WHERE ?1 IS NULL OR program_id = ?1">;

// The conflict clause needs a unique program_id. A second plan for a program overwrites the body
// in place, so load_plans meets each program at most once.
constexpr std::string_view kUpsertPlanSql =
    "INSERT INTO plans (program_id, body) VALUES (?1, ?2)"
    "\nON CONFLICT (program_id) DO UPDATE SET body = excluded.body";
constexpr std::string_view kDeletePlanSql = "DELETE FROM plans WHERE program_id = ?1";

}  // namespace

Result<PlanMap, AppError> load_plans(db::Connection& c, std::optional<std::int64_t> program_id) {
  QUILL_TRY(auto rows, db::query_all<PlanRow>(c, kPlansSql, kPlanForm.reader(), program_id));
  PlanMap out;
  for (const PlanRow& row : rows) {
    auto plan = parse_plan_json(row.body);
    if (!plan) return unexpected(AppError::damaged(std::move(plan).error()));
    out.emplace(row.program_id, std::move(plan).value());
  }
  return out;
}

Result<void, AppError> upsert_plan(db::Connection& c, std::int64_t program_id, std::string_view body) {
  return run_statement(c, kUpsertPlanSql, program_id, body);
}

Result<void, AppError> delete_plan(db::Connection& c, std::int64_t program_id) {
  return run_statement(c, kDeletePlanSql, program_id);
}

// Equal ids are harmless: the IN list then names the one row.
Result<void, AppError> delete_plans_of(db::Connection& c, std::int64_t a, std::int64_t b) {
  return run_statement(c, "DELETE FROM plans WHERE program_id IN (?1, ?2)", a, b);
}

}  // namespace quill::app
