#pragma once
// The rivalry tables: rivalry_heat, the running tally of every pair that has met, and
// rivalries, the pairs the league currently counts as rivals; and the season reads they grow
// from.
#include <cstdint>
#include <optional>
#include <span>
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

}  // namespace quill::app
