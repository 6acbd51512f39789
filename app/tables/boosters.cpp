#include "app/tables/boosters.hpp"

#include "app/db/row.hpp"
#include "app/tables/table_io.hpp"

namespace quill::app {
namespace {
constexpr std::string_view kNamesSql = "SELECT last_name, background FROM boosters WHERE program_id = ?1";
constexpr std::string_view kInsertSql =
    "INSERT INTO boosters (program_id, first_name, last_name, background, capacity, enthusiasm, wish, joined_year, "
    "player_id) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)";
constexpr std::string_view kProgramBoostersSql =
    "SELECT id, first_name || ' ' || last_name, background, capacity, enthusiasm, wish, last_gift, prior_gift,\n"
    "                    prior_enthusiasm, met_wish, met_year, joined_year, player_id\n"
    "             FROM boosters WHERE program_id = ?1 ORDER BY capacity DESC, id";
constexpr std::string_view kDepartedBoostersSql =
    "SELECT id, first_name || ' ' || last_name, background, capacity, enthusiasm, wish, last_gift, prior_gift,\n"
    "                    prior_enthusiasm, met_wish, met_year, joined_year, player_id\n"
    "             FROM boosters WHERE left_program = ?1 AND left_year = ?2 ORDER BY capacity DESC, id";
constexpr std::string_view kMeetWishSql =
    "UPDATE boosters SET enthusiasm = MIN(100, enthusiasm + 15), wish = 'postseason', met_wish = wish, met_year = ?3\n"
    "             WHERE program_id = ?1 AND wish = ?2";

db::DbResult<StoredBooster> read_booster(const db::Statement& st) {
  db::Row row(st);
  StoredBooster b{row.i64(),     row.text(),    row.text(),     row.i64(), row.i32(),
                  row.text(),    row.i64(),     row.opt_i64(),  row.opt_i32(), row.opt_text(),
                  row.opt_i64(), row.i64(),     row.opt_i64()};
  return row.done(std::move(b));
}

}  // namespace

Result<std::vector<StoredBooster>, AppError> load_program_boosters(db::Connection& c, std::int64_t program_id) {
  return lift(db::query_all<StoredBooster>(c, kProgramBoostersSql, read_booster, program_id));
}

Result<std::vector<StoredBooster>, AppError> load_departed_boosters(db::Connection& c, std::int64_t program_id,
                                                                    std::optional<std::int64_t> year) {
  return lift(db::query_all<StoredBooster>(c, kDepartedBoostersSql, read_booster, program_id, year));
}

Result<void, AppError> meet_booster_wish(db::Connection& c, std::int64_t program_id, std::string_view wish,
                                         std::int64_t year) {
  return run_statement(c, kMeetWishSql, program_id, wish, year);
}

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
