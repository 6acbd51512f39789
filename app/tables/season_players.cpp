#include "app/tables/season_players.hpp"

#include <utility>

#include "app/db/query.hpp"
#include "app/db/row.hpp"
#include "app/tables/table_io.hpp"

namespace quill::app {

namespace {

// The year of each of the player's lines is looked up by the game's key: an IN list of the
// year's games would be built anew on every read, thousands of ids for one player's thirty lines.
constexpr std::string_view kPlayedSeasonSql =
    "SELECT p.first_name, p.last_name, COUNT(b.game_id), COALESCE(SUM(b.pts), 0), COALESCE(SUM(b.orb + b.drb), 0),\n"
    "COALESCE(SUM(b.ast), 0), COALESCE(SUM(b.fgm), 0), COALESCE(SUM(b.tpm), 0), COALESCE(SUM(b.fga), 0)\n"
    "FROM players p LEFT JOIN box_lines b ON b.player_id = p.id AND b.sec > 0\n"
    "AND EXISTS (SELECT 1 FROM games g WHERE g.id = b.game_id AND g.year = ?2) WHERE p.id = ?1 GROUP BY p.id";

}  // namespace

Result<PlayedSeasonReader, AppError> PlayedSeasonReader::prepare(db::Connection& c, std::int64_t year) {
  QUILL_TRY(auto st, c.prepare(kPlayedSeasonSql));
  return PlayedSeasonReader(std::move(st), year);
}

Result<PlayedSeason, AppError> PlayedSeasonReader::read(std::int64_t player_id) {
  st_.reset();
  st_.bind(1, player_id);
  st_.bind(2, year_);
  QUILL_TRY(auto step, st_.step());
  if (!step) return unexpected(AppError(db::no_rows_error()));
  db::Row row(st_);
  PlayedSeason s{row.text(), row.text(), row.u32(), row.u32(), row.u32(), row.u32(), row.u32(), row.u32(), row.u32()};
  return row.done(std::move(s));
}

Result<StarterBio, AppError> load_starter_bio(db::Connection& c, std::int64_t player_id) {
  return db::query_row<StarterBio>(
      c, "SELECT first_name, last_name, hometown, home_state, hs_class, height FROM players WHERE id = ?1",
      [](const db::Statement& st) {
        db::Row row(st);
        StarterBio b{row.text(), row.text(), row.text(), row.text(), row.i64(), row.i32()};
        return row.done(std::move(b));
      },
      player_id);
}

Result<SeasonTotals, AppError> load_season_totals(db::Connection& c, std::int64_t year, std::int64_t player_id) {
  // CROSS JOIN keeps the player's own lines as the outer loop: left to itself the planner walks
  // every game of the year and probes each for the player, which late in a season is thousands
  // of probes per starter.
  return db::query_row<SeasonTotals>(
      c,
      "SELECT COUNT(*), COALESCE(SUM(b.pts), 0), COALESCE(SUM(b.orb + b.drb), 0), COALESCE(SUM(b.ast), 0)\n"
      "         FROM box_lines b CROSS JOIN games g ON g.id = b.game_id WHERE g.year = ?1 AND b.player_id = ?2",
      [](const db::Statement& st) {
        db::Row row(st);
        SeasonTotals t{row.u32(), row.u32(), row.u32(), row.u32()};
        return row.done(t);
      },
      year, player_id);
}

}  // namespace quill::app
