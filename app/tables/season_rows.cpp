#include "app/tables/season_rows.hpp"

#include <string>

#include "app/db/row.hpp"
#include "app/db/row_form.hpp"
#include "app/tables/table_io.hpp"

namespace quill::app {

namespace {

// The select list and joins; the condition after "WHERE " is one of the fixed ones below. The
// points of the year's played games are summed as home side and as away side apart, each
// through its (side, year) index, so that a row reads its own games and not the whole year's;
// a game against itself counts once, as home side.
using db::column;

Finish read_finish(db::Row& row) { return parse_finish(row.text()).value_or(Finish::None); }

inline constexpr db::RowForm kSeasonRowForm{
    column("s.program_id", &SeasonRow::program_id),
    column("p.school", &SeasonRow::school),
    column("c.abbrev", &SeasonRow::conference),
    column("s.year", &SeasonRow::year),
    column("s.w", &SeasonRow::w),
    column("s.l", &SeasonRow::l),
    column("s.conf_w", &SeasonRow::conf_w),
    column("s.conf_l", &SeasonRow::conf_l),
    column("s.conf_rank", &SeasonRow::conf_rank),
    column("s.net_rank", &SeasonRow::net_rank),
    column("\ns.finish", &SeasonRow::finish, read_finish),
    column("s.prestige_before", &SeasonRow::prestige_before),
    column("s.prestige_after", &SeasonRow::prestige_after),
    column("\n(SELECT COALESCE(SUM(g.home_pts), 0) FROM games g\n"
           "WHERE g.home_id = s.program_id AND g.year = s.year AND g.home_pts IS NOT NULL)\n"
           "+ (SELECT COALESCE(SUM(g.away_pts), 0) FROM games g\n"
           "WHERE g.away_id = s.program_id AND g.year = s.year AND g.home_pts IS NOT NULL AND g.home_id <> s.program_id)",
           &SeasonRow::points_for),
    column("\n(SELECT COALESCE(SUM(g.away_pts), 0) FROM games g\n"
           "WHERE g.home_id = s.program_id AND g.year = s.year AND g.home_pts IS NOT NULL)\n"
           "+ (SELECT COALESCE(SUM(g.home_pts), 0) FROM games g\n"
           "WHERE g.away_id = s.program_id AND g.year = s.year AND g.home_pts IS NOT NULL AND g.home_id <> s.program_id)",
           &SeasonRow::points_against),
    column("\ne.coach_id", &SeasonRow::coach_id),
    column("k.first_name || ' ' || k.last_name", &SeasonRow::coach)};
constexpr std::string_view kSeasonRowsSql = db::select<kSeasonRowForm,
    "\nFROM seasons s JOIN programs p ON p.id = s.program_id\n"
    "JOIN conferences c ON c.id = COALESCE(s.conference_id, p.conference_id)\n"
    "LEFT JOIN evaluations e ON e.program_id = s.program_id AND e.year = s.year\n"
    "LEFT JOIN coaches k ON k.id = e.coach_id\n"
    "WHERE ">;

const std::string& season_rows_sql(SeasonRowsOf which) {
  static const std::string by_program = std::string(kSeasonRowsSql) + "s.program_id = ?1";
  static const std::string by_year = std::string(kSeasonRowsSql) + "s.year = ?1";
  return which == SeasonRowsOf::Program ? by_program : by_year;
}

}  // namespace

Result<std::vector<SeasonRow>, AppError> query_season_rows(db::Connection& c, SeasonRowsOf which, std::int64_t value) {
  return db::query_all<SeasonRow>(c, season_rows_sql(which), kSeasonRowForm.reader(), value);
}

}  // namespace quill::app
