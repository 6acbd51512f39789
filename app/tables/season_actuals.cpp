/*
 * Collects a program's played games of one year and sorts each game's box lines into its own and
 * its opponent's. load_season_games first reads the matching games into memory, then runs one
 * prepared box-line statement again for each of them. The row forms supply both the SELECT list
 * and the reader, so column order is set in one place. Any database error ends the load and no
 * partial list is returned.
 */
#include "app/tables/season_actuals.hpp"

#include <algorithm>
#include <limits>
#include <string>

#include "app/db/row.hpp"
#include "app/db/row_form.hpp"
#include "app/tables/stat_columns.hpp"
#include "app/tables/table_io.hpp"

namespace quill::app {

namespace {

using db::column;

// A stored count as the tallies take it; the table keeps them non-negative.
std::uint32_t count(std::int64_t v) {
  // Clamps before narrowing, because a bare cast would wrap: -1 becomes 0 here, not 4294967295,
  // and 5000000000 becomes 4294967295.
  return static_cast<std::uint32_t>(std::clamp<std::int64_t>(v, 0, std::numeric_limits<std::uint32_t>::max()));
}

struct GameRow {
  std::int64_t id = 0;
  std::int64_t home_id = 0;
  std::int64_t home_pts = 0;
  std::int64_t away_pts = 0;
  std::int64_t home_poss = 0;
  std::int64_t away_poss = 0;
  std::optional<std::string> plays;
};

inline constexpr db::RowForm kGameForm{column("id", &GameRow::id),
                                       column("home_id", &GameRow::home_id),
                                       column("home_pts", &GameRow::home_pts),
                                       column("away_pts", &GameRow::away_pts),
                                       column("COALESCE(home_poss, 68)", &GameRow::home_poss),
                                       column("COALESCE(away_poss, 68)", &GameRow::away_poss),
                                       column("plays", &GameRow::plays)};
// A score in home_pts marks a game as played. There is no ORDER BY, so callers can't rely on the
// games coming by day or id.
constexpr std::string_view kGamesSql =
    db::select<kGameForm,
               "FROM games"
               "\nWHERE year = ?1 AND home_pts IS NOT NULL AND (home_id = ?2 OR away_id = ?2)">;

struct LineRow {
  bool own = false;
  BoxLine line;
};

// sec .. pts: seconds as stored, the counts as the tallies take them.
constexpr std::string_view kLineStats = stat_list<StatList{.table = StatList::Table::BoxLines, .first = kStatSec, .last = kStatPm}>;
// Takes the columns in the order of kLineStats, seconds first as a real. It must consume exactly
// that list, as player_id is read from the column after it.
BoxLine read_line_stats(db::Row& row) {
  BoxLine l;
  l.sec = row.real();
  for (std::size_t i = kStatFgm; i <= kStatPts; ++i) l.*kStatColumns[i].count = count(row.i64());
  return l;
}

// The player's id after his stats, which the stats' reader leaves empty.
inline constexpr db::RowForm kLineForm{column("program_id = ?2", &LineRow::own),
                                       column(kLineStats, &LineRow::line, read_line_stats),
                                       column("player_id", &LineRow::line, &BoxLine::player_id)};
// ?2 only feeds the own flag in the SELECT list; the WHERE clause takes both sides' lines.
constexpr std::string_view kBoxSql = db::select<kLineForm, "\nFROM box_lines WHERE game_id = ?1">;

}  // namespace

Result<std::vector<SeasonGame>, AppError> load_season_games(db::Connection& c, std::int64_t program_id,
                                                            std::int64_t year) {
  QUILL_TRY(auto games, db::query_all<GameRow>(c, kGamesSql, kGameForm.reader(), year, program_id));
  QUILL_TRY(auto box, c.prepare(kBoxSql));
  std::vector<SeasonGame> out;
  out.reserve(games.size());
  for (GameRow& g : games) {
    SeasonGame s;
    // The stored home and away values are turned to the program's side. If program 9 plays away
    // and loses 70 to 64, at_home is false, own_pts 64 and opp_pts 70.
    s.at_home = g.home_id == program_id;
    s.own_pts = count(s.at_home ? g.home_pts : g.away_pts);
    s.opp_pts = count(s.at_home ? g.away_pts : g.home_pts);
    s.own_poss = count(s.at_home ? g.home_poss : g.away_poss);
    s.opp_poss = count(s.at_home ? g.away_poss : g.home_poss);
    s.plays = std::move(g.plays);
    // SQLite refuses new bindings on a statement that has been stepped and not reset, so the reset
    // comes first.
    box.reset();
    box.bind(1, g.id).bind(2, program_id);
    for (;;) {
      QUILL_TRY(auto step, box.step());
      if (!step) break;
      QUILL_TRY(auto line, kLineForm.read(box));
      (line.own ? s.own_lines : s.opp_lines).push_back(line.line);
    }
    // A game without box lines is still kept, with both line lists empty.
    out.push_back(std::move(s));
  }
  return out;
}

}  // namespace quill::app
