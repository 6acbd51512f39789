#include "app/tables/season_players.hpp"

#include <utility>

#include "app/db/query.hpp"
#include "app/db/row.hpp"
#include "app/db/row_form.hpp"
#include "app/tables/table_io.hpp"

namespace quill::app {

namespace {

using db::column;

// The year of each of the player's lines is looked up by the game's key: an IN list of the
// year's games would be built anew on every read, thousands of ids for one player's thirty lines.
inline constexpr db::RowForm kPlayedSeasonForm{
    column("p.first_name", &PlayedSeason::first_name), column("p.last_name", &PlayedSeason::last_name),
    column("COUNT(b.game_id)", &PlayedSeason::games), column("COALESCE(SUM(b.pts), 0)", &PlayedSeason::pts),
    column("COALESCE(SUM(b.orb + b.drb), 0)", &PlayedSeason::reb), column("COALESCE(SUM(b.ast), 0)", &PlayedSeason::ast),
    column("COALESCE(SUM(b.fgm), 0)", &PlayedSeason::fgm), column("COALESCE(SUM(b.tpm), 0)", &PlayedSeason::tpm),
    column("COALESCE(SUM(b.fga), 0)", &PlayedSeason::fga)};
constexpr std::string_view kPlayedSeasonSql = db::select<kPlayedSeasonForm,
    "\nFROM players p LEFT JOIN box_lines b ON b.player_id = p.id AND b.sec > 0\n"
    "AND EXISTS (SELECT 1 FROM games g WHERE g.id = b.game_id AND g.year = ?2) WHERE p.id = ?1 GROUP BY p.id">;

inline constexpr db::RowForm kStarterBioForm{
    column("first_name", &StarterBio::first_name), column("last_name", &StarterBio::last_name),
    column("hometown", &StarterBio::hometown), column("home_state", &StarterBio::home_state),
    column("hs_class", &StarterBio::hs_class), column("height", &StarterBio::height)};
constexpr std::string_view kStarterBioSql = db::select<kStarterBioForm, "FROM players WHERE id = ?1">;

inline constexpr db::RowForm kSeasonTotalsForm{
    column("COUNT(*)", &SeasonTotals::g), column("COALESCE(SUM(b.pts), 0)", &SeasonTotals::pts),
    column("COALESCE(SUM(b.orb + b.drb), 0)", &SeasonTotals::reb), column("COALESCE(SUM(b.ast), 0)", &SeasonTotals::ast)};
// CROSS JOIN keeps the player's own lines as the outer loop: left to itself the planner walks
// every game of the year and probes each for the player, which late in a season is thousands
// of probes per starter.
constexpr std::string_view kSeasonTotalsSql = db::select<kSeasonTotalsForm,
    "\n         FROM box_lines b CROSS JOIN games g ON g.id = b.game_id WHERE g.year = ?1 AND b.player_id = ?2">;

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
  return kPlayedSeasonForm.read(st_);
}

Result<StarterBio, AppError> load_starter_bio(db::Connection& c, std::int64_t player_id) {
  return db::query_row<StarterBio>(c, kStarterBioSql, kStarterBioForm.reader(), player_id);
}

Result<SeasonTotals, AppError> load_season_totals(db::Connection& c, std::int64_t year, std::int64_t player_id) {
  return db::query_row<SeasonTotals>(c, kSeasonTotalsSql, kSeasonTotalsForm.reader(), year, player_id);
}

}  // namespace quill::app
