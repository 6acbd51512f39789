#include "app/tables/seasons.hpp"

#include "app/db/query.hpp"
#include "app/tables/table_io.hpp"

namespace quill::app {

namespace {
constexpr std::string_view kLastSeasonSql = "SELECT MAX(year) FROM seasons";
}  // namespace

Result<std::optional<std::int64_t>, AppError> load_last_season_year(db::Connection& c) {
  return lift(db::query_row<std::optional<std::int64_t>>(
      c, kLastSeasonSql, [](const db::Statement& st) { return db::opt_int_column(st, 0); }));
}

}  // namespace quill::app
