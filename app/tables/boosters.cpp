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
  return db::query_all<StoredBooster>(c, kProgramBoostersSql, read_booster, program_id);
}

Result<std::vector<StoredBooster>, AppError> load_departed_boosters(db::Connection& c, std::int64_t program_id,
                                                                    std::optional<std::int64_t> year) {
  return db::query_all<StoredBooster>(c, kDepartedBoostersSql, read_booster, program_id, year);
}

Result<void, AppError> meet_booster_wish(db::Connection& c, std::int64_t program_id, std::string_view wish,
                                         std::int64_t year) {
  return run_statement(c, kMeetWishSql, program_id, wish, year);
}

Result<std::vector<BoosterNameRow>, AppError> load_booster_names(db::Connection& c, std::int64_t program_id) {
  return db::query_all<BoosterNameRow>(
      c, kNamesSql,
      [](const db::Statement& st) {
        db::Row row(st);
        BoosterNameRow b{row.text(), row.text()};
        return row.done(std::move(b));
      },
      program_id);
}

Result<void, AppError> insert_booster(db::Connection& c, const NewBooster& b) {
  return run_statement(c, kInsertSql, b.program_id, b.first_name, b.last_name, b.background, b.capacity, b.enthusiasm,
                       b.wish, b.joined_year, b.player_id);
}

namespace {
constexpr std::string_view kPledgesSql = "SELECT id, capacity, enthusiasm FROM boosters WHERE program_id = ?1";
constexpr std::string_view kGiftSql = "UPDATE boosters SET prior_gift = last_gift, last_gift = ?1 WHERE id = ?2";
constexpr std::string_view kMoodsSql = "SELECT id, enthusiasm, wish FROM boosters WHERE program_id = ?1 ORDER BY id";
constexpr std::string_view kDepartureSql =
    "UPDATE boosters SET program_id = NULL, left_program = ?2, left_year = ?3, prior_enthusiasm = ?4,\n"
    "             enthusiasm = ?5 WHERE id = ?1";
constexpr std::string_view kMetWishSql = "UPDATE boosters SET met_wish = ?1, met_year = ?2 WHERE id = ?3";
constexpr std::string_view kMoodSql =
    "UPDATE boosters SET prior_enthusiasm = enthusiasm, enthusiasm = ?1, wish = ?2 WHERE id = ?3";
constexpr std::string_view kPlayerIdsSql = "SELECT player_id FROM boosters WHERE player_id IS NOT NULL";
}  // namespace

Result<std::vector<BoosterPledge>, AppError> load_booster_pledges(db::Connection& c, std::int64_t program_id) {
  return db::query_all<BoosterPledge>(
      c, kPledgesSql,
      [](const db::Statement& st) {
        db::Row row(st);
        BoosterPledge b{row.i64(), row.i64(), row.i64()};
        return row.done(b);
      },
      program_id);
}

Result<void, AppError> store_booster_gift(db::Connection& c, std::int64_t booster_id, std::int64_t gift) {
  return run_statement(c, kGiftSql, gift, booster_id);
}

Result<std::vector<BoosterMoodRow>, AppError> load_booster_moods(db::Connection& c, std::int64_t program_id) {
  return db::query_all<BoosterMoodRow>(
      c, kMoodsSql,
      [](const db::Statement& st) {
        db::Row row(st);
        BoosterMoodRow b{row.i64(), row.i64(), row.text()};
        return row.done(std::move(b));
      },
      program_id);
}

Result<void, AppError> store_booster_departure(db::Connection& c, std::int64_t booster_id, std::int64_t program_id,
                                               std::int64_t year, std::int64_t old_enthusiasm,
                                               std::int64_t enthusiasm) {
  return run_statement(c, kDepartureSql, booster_id, program_id, year, old_enthusiasm, enthusiasm);
}

Result<void, AppError> store_met_wish(db::Connection& c, std::int64_t booster_id, std::string_view wish,
                                      std::int64_t year) {
  return run_statement(c, kMetWishSql, wish, year, booster_id);
}

Result<void, AppError> store_booster_mood(db::Connection& c, std::int64_t booster_id, std::int64_t enthusiasm,
                                          std::string_view wish) {
  return run_statement(c, kMoodSql, enthusiasm, wish, booster_id);
}

Result<std::vector<std::int64_t>, AppError> load_booster_player_ids(db::Connection& c) {
  return db::query_all<std::int64_t>(c, kPlayerIdsSql, first_int);
}

}  // namespace quill::app
