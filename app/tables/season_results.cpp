/*
 * Reads a year's played games and folds each into win-loss records and two per-side entries.
 * Counts are read as 64-bit integers and narrowed only after a range check, so an outsized stored
 * value becomes an error instead of wrapping. read_year_result and add_year_result each handle a
 * single game, which lets load_season_results and the row loop of load_year_games share the same
 * rules.
 */
#include "app/tables/season_results.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <limits>

#include "app/db/query.hpp"
#include "app/db/row.hpp"
#include "app/tables/table_io.hpp"

namespace quill::app {

namespace {

// There is no ORDER BY, so the games keep whatever order the database yields; load_year_games
// reads them by day and id.
constexpr std::string_view kPlayedGamesSql =
    db::select<kYearResultForm, "\nFROM games WHERE year = ?1 AND home_pts IS NOT NULL">;

bool fits_u32(std::int64_t v) { return v >= 0 && v <= std::numeric_limits<std::uint32_t>::max(); }

void count(TeamRecord& r, bool won, bool conference) {
  (won ? r.w : r.l) += 1;
  // A conference game counts in both pairs: a win raises w and conf_w, so conf_w stays within w.
  if (conference) (won ? r.conf_w : r.conf_l) += 1;
}

}  // namespace

db::DbResult<YearResultGame> read_year_result(const db::Statement& st) {
  QUILL_TRY(StoredYearResult stored, kYearResultForm.read(st));
  for (std::int64_t v : {stored.home_pts, stored.away_pts, stored.home_poss, stored.away_poss}) {
    if (!fits_u32(v)) return unexpected(db::DbError{SQLITE_MISMATCH, "a score or possession count does not fit u32"});
  }
  YearResultGame& g = stored.game;
  g.home_pts = static_cast<std::uint32_t>(stored.home_pts);
  g.away_pts = static_cast<std::uint32_t>(stored.away_pts);
  g.home_poss = static_cast<std::uint32_t>(stored.home_poss);
  g.away_poss = static_cast<std::uint32_t>(stored.away_poss);
  return g;
}

void add_year_result(SeasonResults& out, const YearResultGame& g) {
  const std::uint64_t sum = std::uint64_t{g.home_poss} + g.away_poss;
  const auto poss = static_cast<std::uint32_t>(std::max<std::uint64_t>(sum / 2, 1));
  // At 70-70 this is false and its negation true, so the away side takes the win in its record and
  // in its entry.
  const bool home_won = g.home_pts > g.away_pts;
  count(out.records[g.home_id], home_won, g.conference);
  count(out.records[g.away_id], !home_won, g.conference);
  const std::int8_t venue = g.neutral ? 0 : 1;
  out.games.push_back(TeamGame{g.home_id, g.away_id, g.home_pts, g.away_pts, poss, venue, home_won});
  out.games.push_back(
      TeamGame{g.away_id, g.home_id, g.away_pts, g.home_pts, poss, static_cast<std::int8_t>(-venue), !home_won});
}

Result<SeasonResults, AppError> load_season_results(db::Connection& c, std::int64_t year) {
  QUILL_TRY(auto rows, db::query_all<YearResultGame>(c, kPlayedGamesSql, read_year_result, year));
  SeasonResults out;
  out.games.reserve(rows.size() * 2);
  for (const YearResultGame& g : rows) add_year_result(out, g);
  return out;
}

// Uses find so that a program without a game stays distinct from one with a record of zeros.
std::optional<TeamRecord> season_record_of(const SeasonResults& results, std::int64_t program_id) {
  const auto it = results.records.find(program_id);
  if (it == results.records.end()) return std::nullopt;
  return it->second;
}

}  // namespace quill::app
