/*
 * Sets two columns of the game row with id 1 and reads the earliest season year, each in a single
 * statement.
 */
#include "app/tables/world_rows.hpp"

#include "app/tables/table_io.hpp"

namespace quill::app {
namespace {

constexpr std::string_view kSetUniverseSql = "UPDATE game SET universe = ?1, naming = ?2 WHERE id = 1";
// MIN over no rows still yields one row, holding NULL, which COALESCE turns into ?1.
constexpr std::string_view kFirstSeasonOrSql = "SELECT COALESCE(MIN(year), ?1) FROM seasons";

}  // namespace

Result<void, AppError> store_world_universe(db::Connection& c, std::string_view universe, std::string_view naming) {
  return run_statement(c, kSetUniverseSql, universe, naming);
}

Result<std::int64_t, AppError> load_first_season_year(db::Connection& c, std::int64_t none_yet) {
  return query_int(c, kFirstSeasonOrSql, none_yet);
}

}  // namespace quill::app
