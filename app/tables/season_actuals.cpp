#include "app/tables/season_actuals.hpp"

#include <algorithm>
#include <limits>
#include <string>

#include "app/db/row.hpp"
#include "app/tables/stat_columns.hpp"
#include "app/tables/table_io.hpp"

namespace quill::app {

namespace {

constexpr std::string_view kGamesSql =
    "SELECT id, home_id, home_pts, away_pts, COALESCE(home_poss, 68), COALESCE(away_poss, 68), plays FROM games"
    "\nWHERE year = ?1 AND home_pts IS NOT NULL AND (home_id = ?2 OR away_id = ?2)";
// sec .. pts
const std::string kBoxSql = stat_query(
    "SELECT program_id = ?2, player_id, ",
    stat_list<StatList{.table = StatList::Table::BoxLines, .first = kStatSec, .last = kStatPm}>,
    "\nFROM box_lines WHERE game_id = ?1");

// A stored count as the tallies take it; the table keeps them non-negative.
std::uint32_t count(std::int64_t v) {
  return static_cast<std::uint32_t>(std::clamp<std::int64_t>(v, 0, std::numeric_limits<std::uint32_t>::max()));
}

struct GameRow {
  std::int64_t id;
  std::int64_t home_id;
  std::int64_t home_pts;
  std::int64_t away_pts;
  std::int64_t home_poss;
  std::int64_t away_poss;
  std::optional<std::string> plays;
};

struct LineRow {
  bool own;
  BoxLine line;
};

db::DbResult<LineRow> read_line(const db::Statement& st) {
  db::Row row(st);
  LineRow r{row.flag(), {}};
  BoxLine& l = r.line;
  l.player_id = row.i64();
  l.sec = row.real();
  for (std::size_t i = kStatFgm; i <= kStatPts; ++i) l.*kStatColumns[i].count = count(row.i64());
  return row.done(std::move(r));
}

}  // namespace

Result<std::vector<SeasonGame>, AppError> load_season_games(db::Connection& c, std::int64_t program_id,
                                                            std::int64_t year) {
  QUILL_TRY(auto games, db::query_all<GameRow>(
      c, kGamesSql,
      [](const db::Statement& st) -> db::DbResult<GameRow> {
        db::Row row(st);
        GameRow g{row.i64(), row.i64(), row.i64(), row.i64(), row.i64(), row.i64(), row.opt_text()};
        return row.done(std::move(g));
      },
      year, program_id));
  QUILL_TRY(auto box, c.prepare(kBoxSql));
  std::vector<SeasonGame> out;
  out.reserve(games.size());
  for (GameRow& g : games) {
    SeasonGame s;
    s.at_home = g.home_id == program_id;
    s.own_pts = count(s.at_home ? g.home_pts : g.away_pts);
    s.opp_pts = count(s.at_home ? g.away_pts : g.home_pts);
    s.own_poss = count(s.at_home ? g.home_poss : g.away_poss);
    s.opp_poss = count(s.at_home ? g.away_poss : g.home_poss);
    s.plays = std::move(g.plays);
    box.reset();
    box.bind(1, g.id).bind(2, program_id);
    for (;;) {
      QUILL_TRY(auto step, box.step());
      if (!step) break;
      QUILL_TRY(auto line, read_line(box));
      (line.own ? s.own_lines : s.opp_lines).push_back(line.line);
    }
    out.push_back(std::move(s));
  }
  return out;
}

}  // namespace quill::app
