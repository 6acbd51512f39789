#pragma once
// The season simulation fed from the save: every program with unit figures takes part, the
// year's regular-season games keep their results unless the opening line replays them all,
// and the draws come from a stream of the save's seed and the year alone.
#include <cstdint>
#include <map>
#include <vector>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "app/tables/game.hpp"
#include "app/tables/standings_odds.hpp"
#include "common/result.hpp"
#include "engine/lineup.hpp"
#include "engine/rng.hpp"
#include "engine/sim/odds.hpp"

namespace quill::app {

inline constexpr std::uint64_t kStandingsOddsStream = 0x94e71000;

// The odds stream of (seed, year); neither the opening flag nor the played count enters it, so
// the opening line and a current line with no game played draw alike.
Rng standings_odds_rng(std::int64_t seed, std::int64_t year);

// Program id -> its outlook over the runs, for every program of `units`. A game against a
// program without units (no rostered player) is left out of the runs: such a program cannot
// take the floor, and the others' odds are still worth showing.
Result<std::map<std::int64_t, TeamOdds>, AppError> compute_standings_odds(db::Connection& c, const GameRow& game,
                                                                         const std::map<std::int64_t, UnitProfile>& units,
                                                                         bool opening);
// The same over inputs already read: every program's present conference id
// (load_program_conference_ids) and the year's regular-season games (load_odds_game_rows).
Result<std::map<std::int64_t, TeamOdds>, AppError> standings_odds_of_games(
    const GameRow& game, const std::map<std::int64_t, UnitProfile>& units,
    const std::map<std::int64_t, std::int64_t>& conferences, const std::vector<OddsGameRow>& rows, bool opening);

}  // namespace quill::app
