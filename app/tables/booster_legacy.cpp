#include "app/tables/booster_legacy.hpp"

#include <utility>

#include "app/db/row.hpp"
#include "app/tables/table_io.hpp"

namespace quill::app {
namespace {

constexpr std::string_view kPlayerSql = "SELECT first_name, last_name, position FROM players WHERE id = ?1";
constexpr std::string_view kYearsSql =
    "SELECT MIN(year), MAX(year) FROM player_seasons WHERE player_id = ?1 AND program_id = ?2";
constexpr std::string_view kHonorsSql =
    "SELECT a.kind, a.conference_id IS NULL, a.team, COALESCE(c.abbrev, ''), a.year FROM awards a "
    "LEFT JOIN conferences c ON c.id = a.conference_id WHERE a.player_id = ?1 AND a.program_id = ?2";

}  // namespace

Result<BoosterPlayerRow, AppError> load_booster_player(db::Connection& c, std::int64_t player_id) {
  return db::query_row<BoosterPlayerRow>(
      c, kPlayerSql,
      [](const db::Statement& st) {
        db::Row row(st);
        BoosterPlayerRow p{row.text(), row.text(), row.text()};
        return row.done(std::move(p));
      },
      player_id);
}

Result<BoosterYears, AppError> load_booster_years(db::Connection& c, std::int64_t player_id, std::int64_t program_id) {
  return db::query_row<BoosterYears>(
      c, kYearsSql,
      [](const db::Statement& st) {
        db::Row row(st);
        BoosterYears y{row.opt_i64(), row.opt_i64()};
        return row.done(y);
      },
      player_id, program_id);
}

Result<std::vector<BoosterHonorRow>, AppError> load_booster_honors(db::Connection& c, std::int64_t player_id,
                                                                   std::int64_t program_id) {
  return db::query_all<BoosterHonorRow>(
      c, kHonorsSql,
      [](const db::Statement& st) {
        db::Row row(st);
        BoosterHonorRow h{row.text(), row.flag(), row.i64(), row.text(), row.i64()};
        return row.done(std::move(h));
      },
      player_id, program_id);
}

}  // namespace quill::app
