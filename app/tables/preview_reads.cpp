#include "app/tables/preview_reads.hpp"

#include "app/db/row.hpp"
#include "app/tables/rosters.hpp"
#include "app/tables/table_io.hpp"

namespace quill::app {

namespace {

constexpr std::string_view kProgramPlacesSql =
    "SELECT p.id, p.school, p.conference_id, c.abbrev FROM programs p LEFT JOIN conferences c ON c.id = p.conference_id\n"
    "ORDER BY p.id";
constexpr std::string_view kRegularRecordSql =
    "SELECT COALESCE(SUM((home_id = ?2 AND home_pts > away_pts) OR (away_id = ?2 AND away_pts > home_pts)), 0),\n"
    "COALESCE(SUM((home_id = ?2 AND home_pts < away_pts) OR (away_id = ?2 AND away_pts < home_pts)), 0)\n"
    "FROM games WHERE year = ?1 AND stage = 'regular' AND home_pts IS NOT NULL AND ?2 IN (home_id, away_id)";
constexpr std::string_view kPlayerNowHead = "SELECT first_name || ' ' || last_name, position, hs_class, ";
constexpr std::string_view kPlayerNowTail = " FROM players WHERE id = ?1";
constexpr std::string_view kClassPlayersHead = "SELECT id, first_name || ' ' || last_name, position, stars, potential, ";
constexpr std::string_view kClassPlayersTail =
    " FROM players WHERE program_id = ?1 AND status = 'rostered' AND hs_class = ?2";
constexpr std::string_view kTopGainsSql =
    "SELECT d.player_id, d.ovr_before, d.ovr_after FROM development d JOIN players p ON p.id = d.player_id\n"
    "WHERE d.year = ?1 AND p.program_id = ?2 AND p.status = 'rostered' AND d.ovr_after > d.ovr_before\n"
    "ORDER BY d.ovr_after - d.ovr_before DESC, d.player_id LIMIT 3";

using Record = std::pair<std::uint32_t, std::uint32_t>;

}  // namespace

Result<std::vector<ProgramPlace>, AppError> load_program_places(db::Connection& c) {
  return db::query_all<ProgramPlace>(c, kProgramPlacesSql, [](const db::Statement& st) {
    db::Row row(st);
    ProgramPlace p{row.i64(), row.text(), row.i64(), row.opt_text()};
    return row.done(std::move(p));
  });
}

Result<Record, AppError> load_regular_record(db::Connection& c, std::int64_t program_id, std::int64_t year) {
  return db::query_row<Record>(
      c, kRegularRecordSql,
      [](const db::Statement& st) {
        db::Row row(st);
        Record r{row.u32(), row.u32()};
        return row.done(r);
      },
      year, program_id);
}

Result<PlayerNow, AppError> load_player_now(db::Connection& c, std::int64_t player_id) {
  static const std::string sql = with_rating_columns(kPlayerNowHead, kPlayerNowTail);
  return db::query_row<PlayerNow>(
      c, sql,
      [](const db::Statement& st) {
        db::Row row(st);
        PlayerNow p{row.text(), row.text(), row.i64(), {}};
        p.ratings = read_rating_columns(row);
        return row.done(std::move(p));
      },
      player_id);
}

Result<std::vector<FirstYearPlayer>, AppError> load_class_players(db::Connection& c, std::int64_t program_id,
                                                                 std::int64_t hs_class) {
  static const std::string sql = with_rating_columns(kClassPlayersHead, kClassPlayersTail);
  return db::query_all<FirstYearPlayer>(
      c, sql,
      [](const db::Statement& st) {
        db::Row row(st);
        FirstYearPlayer p{row.i64(), row.text(), row.text(), row.opt_i64(), row.text(), {}};
        p.ratings = read_rating_columns(row);
        return row.done(std::move(p));
      },
      program_id, hs_class);
}

Result<std::vector<OverallGain>, AppError> load_top_gains(db::Connection& c, std::int64_t year, std::int64_t program_id) {
  return db::query_all<OverallGain>(
      c, kTopGainsSql,
      [](const db::Statement& st) {
        db::Row row(st);
        OverallGain g{row.i64(), row.i32(), row.i32()};
        return row.done(g);
      },
      year, program_id);
}

}  // namespace quill::app
