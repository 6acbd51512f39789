/*
 * Reads and writes the tables that close a season: bracket results, program standings, season
 * rows, player totals and statistical leaders. Box lines are the source of the player totals, and
 * those totals are the source of the leaders. So insert_player_seasons must come before
 * store_season_bests, and delete_box_lines must wait until the totals are written. Likewise
 * load_season_ranks finds only what write_season_rows has stored for the year. No function here
 * opens a transaction, so a caller that wants all or nothing has to hold one.
 */
#include "app/tables/season_close.hpp"

#include <sqlite3.h>

#include <array>
#include <map>
#include <string>
#include <utility>

#include "app/db/query.hpp"
#include "app/db/row.hpp"
#include "app/db/row_form.hpp"
#include "app/tables/stat_columns.hpp"
#include "app/tables/table_io.hpp"

namespace quill::app {
namespace {

using db::column;

// IS gives 0 while champion_id is NULL, where = would give NULL for a flag read as a bool. Wins
// are counted from the scores of the bracket's played games, with the program on either side.
inline constexpr db::RowForm kBracketPlaceForm{
    column("t.program_id", &BracketPlace::program_id), column("b.stage", &BracketPlace::stage),
    column("b.champion_id IS t.program_id", &BracketPlace::champion),
    column("(SELECT COUNT(*) FROM bracket_teams x WHERE x.bracket_id = b.id)", &BracketPlace::teams),
    column("(SELECT COUNT(*) FROM games g WHERE g.bracket_id = b.id AND g.home_pts IS NOT NULL\n"
           "AND ((g.home_id = t.program_id AND g.home_pts > g.away_pts)\n"
           "OR (g.away_id = t.program_id AND g.away_pts > g.home_pts)))",
           &BracketPlace::wins)};
// One row per program and bracket, so a program that played in two brackets of the year comes back
// twice.
constexpr std::string_view kBracketPlacesSql = db::select<kBracketPlaceForm,
    "\nFROM bracket_teams t JOIN brackets b ON b.id = t.bracket_id WHERE b.year = ?1">;
inline constexpr db::RowForm kProgramStandingForm{column("id", &ProgramStanding::id),
                                                  column("prestige", &ProgramStanding::prestige),
                                                  column("conference_id", &ProgramStanding::conference_id)};
constexpr std::string_view kProgramStandingsSql = db::select<kProgramStandingForm, "FROM programs">;
// The placeholders follow the argument order of the run_bound call in write_season_rows; a new
// column has to be added in both.
constexpr std::string_view kInsertSeasonSql =
    "INSERT INTO seasons (program_id, year, w, l, conf_w, conf_l, conf_rank, net_rank, finish, prestige_before,\n"
    "prestige_after, conference_id)\n"
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)";
constexpr std::string_view kUpdatePrestigeSql = "UPDATE programs SET prestige = ?1 WHERE id = ?2";
inline constexpr db::RowForm kSeasonRankForm{column("conference_id", &SeasonRank::conference_id),
                                             column("conf_rank", &SeasonRank::conf_rank),
                                             column("program_id", &SeasonRank::program_id)};
constexpr std::string_view kSeasonRanksSql = db::select<kSeasonRankForm, "FROM seasons WHERE year = ?1">;
// started .. dsaved, in the order of both statements
constexpr StatList kSummedBoxColumns{.table = StatList::Table::BoxLines, .alias = 'b', .first = kStatGs};
constexpr std::size_t kSummedColumns = kStatColumns.size() - kStatGs;
// The year's box lines, one scan; the player seasons are summed from them in memory, which is
// several times faster than grouping the wide rows in SQL and finding each player's position
// with a query of its own.
const std::string kYearBoxLinesSql =
    stat_query("SELECT b.player_id, b.program_id, b.position, ", stat_list<kSummedBoxColumns>,
               "\nFROM box_lines b JOIN games g ON g.id = b.game_id WHERE g.year = ?1");
// ?5 takes the game count and ?6 to ?25 the twenty sums. The placeholders are written out by hand,
// so a statistic added to the column list needs one more here.
const std::string kInsertPlayerSeasonSql =
    stat_query("INSERT INTO player_seasons (player_id, year, program_id, position, ", stat_list<StatList{}>,
               ")\nVALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19,\n"
               "?20, ?21, ?22, ?23, ?24, ?25)");

// One player's lines for one program in the year.
struct SeasonSums {
  std::int64_t games = 0;
  std::array<std::int64_t, kSummedColumns> sums{};
  std::map<std::string, std::int64_t> positions;  // lines per non-empty position

  // The position of the most lines; equal counts go to the first position in byte order.
  std::string most_played() const {
    // The map runs in byte order and only a strictly larger count replaces the best, which settles
    // ties: with C 3, PF 3 and SF 2 the result is C. Without any recorded position the result is
    // empty.
    const std::pair<const std::string, std::int64_t>* best = nullptr;
    for (const auto& p : positions)
      if (best == nullptr || p.second > best->second) best = &p;
    return best == nullptr ? std::string() : best->first;
  }
};

// The record-book statistics in order: the stored expression and its leader's statement.
struct BestStat {
  // Serves twice: spliced into the SQL as the value to rank by, and bound as ?2 to be stored as
  // the statistic's name.
  std::string_view expression;
  std::string_view sql;
};
// A macro because E has to be a string literal to be joined into the statement at compile time. In
// "orb + drb > 0" the sum binds tighter than the comparison, so no parentheses are needed. Equal
// values go to the lowest player_id, and when nobody is above zero the SELECT is empty and nothing
// is written.
#define QUILL_SEASON_BEST(E)                                                         \
  BestStat {                                                                         \
    E, "INSERT OR REPLACE INTO season_bests (year, stat, player_id, program_id, value)\n" \
       "SELECT year, ?2, player_id, program_id, " E " FROM player_seasons\n"        \
       "WHERE year = ?1 AND " E " > 0 ORDER BY " E " DESC, player_id LIMIT 1"        \
  }
constexpr std::array<BestStat, 6> kBestStats = {
    QUILL_SEASON_BEST("pts"), QUILL_SEASON_BEST("orb + drb"), QUILL_SEASON_BEST("ast"),
    QUILL_SEASON_BEST("tpm"), QUILL_SEASON_BEST("stl"),       QUILL_SEASON_BEST("blk"),
};
#undef QUILL_SEASON_BEST

// IS NOT also compares against NULL: with ?2 NULL both tests hold for any game that has its two
// ids, so the whole year is pruned. With ?2 = 7, games that program 7 played on either side keep
// the lines of both teams.
constexpr std::string_view kPruneBoxLinesSql =
    "DELETE FROM box_lines WHERE game_id IN (SELECT id FROM games WHERE year = ?1\n"
    "AND home_id IS NOT ?2 AND away_id IS NOT ?2)";

}  // namespace

Result<std::vector<BracketPlace>, AppError> load_bracket_places(db::Connection& c, std::int64_t year) {
  return db::query_all<BracketPlace>(c, kBracketPlacesSql, kBracketPlaceForm.reader(), year);
}

Result<std::vector<ProgramStanding>, AppError> load_program_standings(db::Connection& c) {
  return db::query_all<ProgramStanding>(c, kProgramStandingsSql, kProgramStandingForm.reader());
}

// Stores each season row and carries its prestige_after over to the program, so both tables agree.
// The two statements are prepared once and bound again per row. The first failure returns at once,
// after earlier rows have already been executed.
Result<void, AppError> write_season_rows(db::Connection& c, std::span<const SeasonRow> rows) {
  QUILL_TRY(auto insert, c.prepare(kInsertSeasonSql));
  QUILL_TRY(auto update, c.prepare(kUpdatePrestigeSql));
  for (const SeasonRow& r : rows) {
    QUILL_TRY(db::run_bound(insert, r.program_id, r.year, static_cast<std::int64_t>(r.w),
                            static_cast<std::int64_t>(r.l), static_cast<std::int64_t>(r.conf_w),
                            static_cast<std::int64_t>(r.conf_l), r.conf_rank, r.net_rank, finish_name(r.finish),
                            r.prestige_before, r.prestige_after, r.conference_id));
    QUILL_TRY(db::run_bound(update, r.prestige_after, r.program_id));
  }
  return {};
}

Result<std::vector<SeasonRank>, AppError> load_season_ranks(db::Connection& c, std::int64_t year) {
  return db::query_all<SeasonRank>(c, kSeasonRanksSql, kSeasonRankForm.reader(), year);
}

// Sums the year's box lines per player and program, then inserts one row for each pair. A player
// with lines for two programs gets two rows, each with its own games, sums and position.
Result<void, AppError> insert_player_seasons(db::Connection& c, std::int64_t year) {
  std::map<std::pair<std::int64_t, std::int64_t>, SeasonSums> seasons;
  QUILL_TRY(auto lines, db::prepare_bound(c, kYearBoxLinesSql, year));
  for (;;) {
    QUILL_TRY(auto more, lines.step());
    if (!more) break;
    db::Row row(lines);
    const std::int64_t player = row.i64();
    const std::int64_t program = row.i64();
    std::string position = row.text();
    // Checked before the values are used, so a failed read can't create an entry under a wrong
    // key.
    if (!row.ok()) return unexpected(*row.error());
    // The first line of a pair creates its entry with games and sums at zero.
    SeasonSums& season = seasons[{player, program}];
    ++season.games;
    // The summed columns are INTEGER NOT NULL of a STRICT table, so no type check can fail:
    // each is read with one call, which is most of the cost of this scan.
    sqlite3_stmt* raw = lines.raw();
    // SQLite counts result columns from 0, and columns 0 to 2 hold player, program and position,
    // so sums[0] comes from column 3.
    for (std::size_t i = 0; i < kSummedColumns; ++i) season.sums[i] += sqlite3_column_int64(raw, static_cast<int>(3 + i));
    // A line without a position still counts towards games and sums; it just has no say in
    // most_played.
    if (!position.empty()) ++season.positions[std::move(position)];
  }
  QUILL_TRY(auto insert, c.prepare(kInsertPlayerSeasonSql));
  for (const auto& [key, season] : seasons) {
    insert.reset();
    insert.bind(1, key.first).bind(2, year).bind(3, key.second).bind(4, season.most_played()).bind(5, season.games);
    // Parameters count from 1 and the first five are bound above, so sums[0] goes to ?6 and
    // sums[19] to ?25.
    for (std::size_t i = 0; i < kSummedColumns; ++i) insert.bind(static_cast<int>(6 + i), season.sums[i]);
    QUILL_TRY(insert.run());
  }
  return {};
}

// Leaders are picked from player_seasons rows, so a player's totals for two programs compete
// separately and are not added together.
Result<void, AppError> store_season_bests(db::Connection& c, std::int64_t year) {
  for (const BestStat& s : kBestStats) {
    if (auto r = run_statement(c, s.sql, year, s.expression); !r) return r;
  }
  return {};
}

// Deletes box lines only; the games keep their rows and scores.
Result<void, AppError> delete_box_lines(db::Connection& c, std::int64_t year, std::optional<std::int64_t> keep) {
  return run_statement(c, kPruneBoxLinesSql, year, keep);
}

}  // namespace quill::app
