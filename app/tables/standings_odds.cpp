#include "app/tables/standings_odds.hpp"

#include "app/db/row.hpp"
#include "app/tables/table_io.hpp"

namespace quill::app {

namespace {
constexpr std::string_view kPlayedRegularSql =
    "SELECT COUNT(*) FROM games WHERE year = ?1 AND stage = 'regular' AND home_pts IS NOT NULL";
constexpr std::string_view kCachedOddsSql =
    "SELECT program_id, conf_title, field, final_four FROM standings_odds WHERE year = ?1 AND played = ?2";
constexpr std::string_view kDropOddsSql =
    "DELETE FROM standings_odds WHERE year < ?1 OR (year = ?1 AND played >= 0)";
constexpr std::string_view kInsertOddsSql =
    "INSERT OR REPLACE INTO standings_odds (year, played, program_id, conf_title, field, final_four)\n"
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6)";
constexpr std::string_view kProgramConferencesSql = "SELECT id, conference_id FROM programs";
constexpr std::string_view kOddsGamesSql =
    "SELECT home_id, away_id, conference, home_pts, away_pts, neutral, id, day FROM games\n"
    "WHERE year = ?1 AND stage = 'regular' ORDER BY day, id";

using OddsEntry = std::pair<std::int64_t, ProgramOdds>;
using IdPair = std::pair<std::int64_t, std::int64_t>;
}  // namespace

Result<std::int64_t, AppError> count_played_regular_games(db::Connection& c, std::int64_t year) {
  return query_int(c, kPlayedRegularSql, year);
}

Result<OddsMap, AppError> load_cached_odds(db::Connection& c, std::int64_t year, std::int64_t played) {
  QUILL_TRY(auto rows, db::query_all<OddsEntry>(
      c, kCachedOddsSql,
      [](const db::Statement& st) {
        db::Row row(st);
        OddsEntry e{row.i64(), ProgramOdds{row.real(), row.real(), row.real()}};
        return row.done(std::move(e));
      },
      year, played));
  return OddsMap(rows.begin(), rows.end());
}

Result<void, AppError> store_odds(db::Connection& c, std::int64_t year, std::int64_t played, const OddsMap& odds) {
  QUILL_TRY(auto tx, db::Transaction::begin(c));
  if (auto r = run_statement(c, kDropOddsSql, year); !r) return r;
  QUILL_TRY(auto insert, c.prepare(kInsertOddsSql));
  for (const auto& [program, o] : odds) {
    QUILL_TRY(db::run_bound(insert, year, played, program, o.conf_title, o.field, o.final_four));
  }
  return commit_transaction(tx);
}

Result<std::map<std::int64_t, std::int64_t>, AppError> load_program_conference_ids(db::Connection& c) {
  QUILL_TRY(auto rows, db::query_all<IdPair>(c, kProgramConferencesSql, [](const db::Statement& st) {
    db::Row row(st);
    IdPair p{row.i64(), row.i64()};
    return row.done(std::move(p));
  }));
  return std::map<std::int64_t, std::int64_t>(rows.begin(), rows.end());
}

Result<std::vector<OddsGameRow>, AppError> load_odds_game_rows(db::Connection& c, std::int64_t year) {
  return db::query_all<OddsGameRow>(
      c, kOddsGamesSql,
      [](const db::Statement& st) {
        db::Row row(st);
        OddsGameRow g{row.i64(), row.i64(), row.flag(), row.opt_i64(), row.opt_i64(), row.flag(), row.i64(), row.i32()};
        return row.done(std::move(g));
      },
      year);
}

}  // namespace quill::app
