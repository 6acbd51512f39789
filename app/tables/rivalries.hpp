#pragma once
// The rivalry tables: rivalry_heat, the running tally of every pair that has met, and
// rivalries, the pairs the league currently counts as rivals; the season reads they grow
// from; and the head-to-head reads of the rivalry views.
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "common/result.hpp"
#include "engine/league/rivalry.hpp"

namespace quill::app {

// The smallest year of the seasons table; none when no season was ever closed.
Result<std::optional<std::int64_t>, AppError> first_season_year(db::Connection& c);
// Every closed season's year, ascending.
Result<std::vector<std::int64_t>, AppError> season_years(db::Connection& c);

Result<bool, AppError> rivalry_heat_exists(db::Connection& c);
Result<bool, AppError> rivalries_exist(db::Connection& c);

// The stored tally.
Result<Running, AppError> load_rivalry_heat(db::Connection& c);

// A season's played games, in (day, slot, id) order, and its conference title races.
struct RivalrySeason {
  std::vector<RivalryGame> games;
  std::vector<TitleRace> races;
};
Result<RivalrySeason, AppError> scan_rivalry_games(db::Connection& c, std::int64_t year);

// Writes the tally entries of the listed pairs (each must be in the tally).
Result<void, AppError> upsert_rivalry_heat(db::Connection& c, const Running& tally, std::span<const ProgramPair> pairs);
// Makes the rivalries table hold exactly the chosen pairs; a pair that stays keeps its since.
Result<void, AppError> update_rivalries(db::Connection& c, std::int64_t year, std::span<const HeatRow> chosen);

// Whether the two programs are rivals now, whichever is named first.
Result<bool, AppError> rivals_now(db::Connection& c, std::int64_t a, std::int64_t b);

// The overtime periods of a stored linescore ("35,37|30,40" has none); NULL has none.
std::int32_t linescore_overtimes(const std::optional<std::string>& linescore);
// The rivalry round code of a game: 0 regular .. 8 national final.
std::uint8_t rivalry_round(std::string_view stage, std::int64_t slot, std::int64_t bracket_teams);

// A current rival of one program, as the rivalries table holds it after the last close.
struct RivalRow {
  std::int64_t rival = 0;  // the other program's id
  std::int64_t since = 0;  // the year of the close at which the pair became a rivalry
  double heat = 0.0;
  friend bool operator==(const RivalRow&, const RivalRow&) = default;
};
// The program's rivals, hottest first; rivals of equal heat by the other program's id, so the
// list keeps one order from call to call.
Result<std::vector<RivalRow>, AppError> load_rivals(db::Connection& c, std::int64_t program_id);
// The hottest rivalry of the save, 0 without any.
Result<double, AppError> max_rivalry_heat(db::Connection& c);

// A played meeting seen from one program's side.
struct SeriesGame {
  std::int64_t game_id = 0;
  std::int64_t year = 0;
  std::string stage;   // as stored: "regular" .. "final_four"
  bool home = false;   // the program is the listed home team (neutral sites included)
  std::uint32_t points_for = 0;
  std::uint32_t points_against = 0;
  friend bool operator==(const SeriesGame&, const SeriesGame&) = default;
};
// The program's played games against each listed opponent, every season and stage, each list in
// (year, day, slot, id) order; an opponent never met has no entry. One read of the program's
// games serves any number of opponents.
Result<std::map<std::int64_t, std::vector<SeriesGame>>, AppError> load_series_games(
    db::Connection& c, std::int64_t program_id, std::span<const std::int64_t> opponents);

// A program's school and the abbreviation of its present conference; a missing program or
// conference is the no-row database error.
struct SchoolAndConference {
  std::string school;
  std::string conference;
};
Result<SchoolAndConference, AppError> load_school_and_conference(db::Connection& c, std::int64_t program_id);

// Whether the game ended the loser's season: that season is closed and the loser played no
// later game of it.
Result<bool, AppError> ended_season_of(db::Connection& c, std::int64_t loser, std::int64_t year, std::int64_t game_id);

}  // namespace quill::app
