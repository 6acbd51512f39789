#include "app/tables/boosters.hpp"

#include "app/db/row.hpp"
#include "app/tables/table_io.hpp"

namespace quill::app {
namespace {
constexpr std::string_view kNamesSql = "SELECT last_name, background FROM boosters WHERE program_id = ?1";
constexpr std::string_view kInsertSql =
    "INSERT INTO boosters (program_id, first_name, last_name, background, capacity, enthusiasm, wish, joined_year, "
    "player_id) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)";
}  // namespace

Result<std::vector<BoosterNameRow>, AppError> load_booster_names(db::Connection& c, std::int64_t program_id) {
  return lift(db::query_all<BoosterNameRow>(
      c, kNamesSql,
      [](const db::Statement& st) {
        db::Row row(st);
        BoosterNameRow b{row.text(), row.text()};
        return row.done(std::move(b));
      },
      program_id));
}

Result<void, AppError> insert_booster(db::Connection& c, const NewBooster& b) {
  return run_statement(c, kInsertSql, b.program_id, b.first_name, b.last_name, b.background, b.capacity, b.enthusiasm,
                       b.wish, b.joined_year, b.player_id);
}

}  // namespace quill::app
