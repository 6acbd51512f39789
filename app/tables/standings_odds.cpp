/*
 * Keeps simulated odds in standings_odds, one row per program under a year and a played count, and
 * reads the rows a season simulation starts from. The played count is part of the lookup, so once
 * count_played_regular_games returns a new number, load_cached_odds no longer matches the line
 * stored under the old one. Row forms supply both the column list and the reader of a query, which
 * keeps the two in the same order.
 */
#include "app/tables/standings_odds.hpp"

#include "app/db/row.hpp"
#include "app/db/row_form.hpp"
#include "app/tables/table_io.hpp"

namespace quill::app {

namespace {
constexpr std::string_view kPlayedRegularSql =
    "SELECT COUNT(*) FROM games WHERE year = ?1 AND stage = 'regular' AND home_pts IS NOT NULL";
using db::column;
using OddsEntry = std::pair<std::int64_t, ProgramOdds>;
// The pair matches OddsMap's entries, so the rows read can build the map directly.
inline constexpr db::RowForm kOddsEntryForm{column("program_id", &OddsEntry::first),
                                            column("conf_title", &OddsEntry::second, &ProgramOdds::conf_title),
                                            column("field", &OddsEntry::second, &ProgramOdds::field),
                                            column("final_four", &OddsEntry::second, &ProgramOdds::final_four)};
constexpr std::string_view kCachedOddsSql =
    db::select<kOddsEntryForm, "FROM standings_odds WHERE year = ?1 AND played = ?2">;
// Storing 2031 at played 40 deletes every 2030 row and 2031's rows at played 35, but keeps 2031's
// at -1, which fails played >= 0.
constexpr std::string_view kDropOddsSql =
    "DELETE FROM standings_odds WHERE year < ?1 OR (year = ?1 AND played >= 0)";
constexpr std::string_view kInsertOddsSql =
    "INSERT OR REPLACE INTO standings_odds (year, played, program_id, conf_title, field, final_four)\n"
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6)";
constexpr std::string_view kProgramConferencesSql = "SELECT id, conference_id FROM programs";
// The points are optional because unplayed games are read too.
inline constexpr db::RowForm kOddsGameForm{
    column("home_id", &OddsGameRow::home_id), column("away_id", &OddsGameRow::away_id),
    column("conference", &OddsGameRow::conference), column("home_pts", &OddsGameRow::home_pts),
    column("away_pts", &OddsGameRow::away_pts), column("neutral", &OddsGameRow::neutral),
    column("id", &OddsGameRow::id), column("day", &OddsGameRow::day)};
constexpr std::string_view kOddsGamesSql =
    db::select<kOddsGameForm, "FROM games\nWHERE year = ?1 AND stage = 'regular' ORDER BY day, id">;
}  // namespace

Result<std::int64_t, AppError> count_played_regular_games(db::Connection& c, std::int64_t year) {
  return query_int(c, kPlayedRegularSql, year);
}

Result<OddsMap, AppError> load_cached_odds(db::Connection& c, std::int64_t year, std::int64_t played) {
  QUILL_TRY(auto rows, db::query_all<OddsEntry>(c, kCachedOddsSql, kOddsEntryForm.reader(), year, played));
  return OddsMap(rows.begin(), rows.end());
}

Result<void, AppError> store_odds(db::Connection& c, std::int64_t year, std::int64_t played, const OddsMap& odds) {
  // Begun before the delete, so that an early return below leaves tx uncommitted and the old rows
  // in place.
  QUILL_TRY(auto tx, db::Transaction::begin(c));
  if (auto r = run_statement(c, kDropOddsSql, year); !r) return r;
  QUILL_TRY(auto insert, c.prepare(kInsertOddsSql));
  // With empty odds nothing is inserted, yet the delete still commits.
  for (const auto& [program, o] : odds) {
    QUILL_TRY(db::run_bound(insert, year, played, program, o.conf_title, o.field, o.final_four));
  }
  return commit_transaction(tx);
}

Result<std::map<std::int64_t, std::int64_t>, AppError> load_program_conference_ids(db::Connection& c) {
  QUILL_TRY(auto rows, query_int_pairs(c, kProgramConferencesSql));
  return std::map<std::int64_t, std::int64_t>(rows.begin(), rows.end());
}

Result<std::vector<OddsGameRow>, AppError> load_odds_game_rows(db::Connection& c, std::int64_t year) {
  return db::query_all<OddsGameRow>(c, kOddsGamesSql, kOddsGameForm.reader(), year);
}

}  // namespace quill::app
