#include "app/tables/season_rows.hpp"

#include <string>

#include "app/db/row.hpp"
#include "app/tables/table_io.hpp"

namespace quill::app {

namespace {

// The select list and joins; the condition after "WHERE " is one of the fixed ones below. The
// points of the year's played games are summed as home side and as away side apart, each
// through its (side, year) index, so that a row reads its own games and not the whole year's;
// a game against itself counts once, as home side.
constexpr std::string_view kSeasonRowsSql =
    "SELECT s.program_id, p.school, c.abbrev, s.year, s.w, s.l, s.conf_w, s.conf_l, s.conf_rank, s.net_rank,\n"
    "s.finish, s.prestige_before, s.prestige_after,\n"
    "(SELECT COALESCE(SUM(g.home_pts), 0) FROM games g\n"
    "WHERE g.home_id = s.program_id AND g.year = s.year AND g.home_pts IS NOT NULL)\n"
    "+ (SELECT COALESCE(SUM(g.away_pts), 0) FROM games g\n"
    "WHERE g.away_id = s.program_id AND g.year = s.year AND g.home_pts IS NOT NULL AND g.home_id <> s.program_id),\n"
    "(SELECT COALESCE(SUM(g.away_pts), 0) FROM games g\n"
    "WHERE g.home_id = s.program_id AND g.year = s.year AND g.home_pts IS NOT NULL)\n"
    "+ (SELECT COALESCE(SUM(g.home_pts), 0) FROM games g\n"
    "WHERE g.away_id = s.program_id AND g.year = s.year AND g.home_pts IS NOT NULL AND g.home_id <> s.program_id),\n"
    "e.coach_id, k.first_name || ' ' || k.last_name\n"
    "FROM seasons s JOIN programs p ON p.id = s.program_id\n"
    "JOIN conferences c ON c.id = COALESCE(s.conference_id, p.conference_id)\n"
    "LEFT JOIN evaluations e ON e.program_id = s.program_id AND e.year = s.year\n"
    "LEFT JOIN coaches k ON k.id = e.coach_id\n"
    "WHERE ";

const std::string& season_rows_sql(SeasonRowsOf which) {
  static const std::string by_program = std::string(kSeasonRowsSql) + "s.program_id = ?1";
  static const std::string by_year = std::string(kSeasonRowsSql) + "s.year = ?1";
  return which == SeasonRowsOf::Program ? by_program : by_year;
}

db::DbResult<SeasonRow> read_season_row(const db::Statement& st) {
  db::Row row(st);
  SeasonRow r;
  r.program_id = row.i64();
  r.school = row.text();
  r.conference = row.text();
  r.year = row.i64();
  r.w = row.u32();
  r.l = row.u32();
  r.conf_w = row.u32();
  r.conf_l = row.u32();
  r.conf_rank = row.u32();
  r.net_rank = row.opt_u32();
  r.finish = parse_finish(row.text()).value_or(Finish::None);
  r.prestige_before = row.i64();
  r.prestige_after = row.i64();
  r.points_for = row.i64();
  r.points_against = row.i64();
  r.coach_id = row.opt_i64();
  r.coach = row.opt_text();
  return row.done(std::move(r));
}

}  // namespace

Result<std::vector<SeasonRow>, AppError> query_season_rows(db::Connection& c, SeasonRowsOf which, std::int64_t value) {
  return db::query_all<SeasonRow>(c, season_rows_sql(which), read_season_row, value);
}

}  // namespace quill::app
