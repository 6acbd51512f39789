/*
 * Keeps a count of spent recalculations per year and works out the remainder on each read.
 */
#include "app/tables/projection_runs.hpp"

#include <algorithm>
#include <optional>

#include "app/tables/table_io.hpp"

namespace quill::app {

namespace {

constexpr std::string_view kUsedSql = "SELECT used FROM projection_runs WHERE year = ?1";
// The first spend inserts 1 and later ones add 1; no limit is checked here.
constexpr std::string_view kSpendSql =
    "INSERT INTO projection_runs (year, used) VALUES (?1, 1) ON CONFLICT(year) DO UPDATE SET used = used + 1";

}  // namespace

Result<std::int64_t, AppError> recalculations_left(db::Connection& c, std::int64_t year) {
  QUILL_TRY(auto used, db::query_first<std::int64_t>(c, kUsedSql, first_int, year));
  if (!used) return kRecalculationsPerSeason;
  // With 5 used, 3 - 5 gives -2, which is raised to 0.
  return std::max<std::int64_t>(kRecalculationsPerSeason - *used, 0);
}

Result<void, AppError> spend_recalculation(db::Connection& c, std::int64_t year) {
  return run_statement(c, kSpendSql, year);
}

}  // namespace quill::app
