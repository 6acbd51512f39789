#pragma once
// The postseason opened: a knockout bracket per conference under the save's rule, seeded in
// standings order, and the first games scheduled by the bracket machinery.
#include <cstdint>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "app/tables/game.hpp"
#include "common/result.hpp"

namespace quill::app {

// Conferences of fewer members than this have no tournament.
inline constexpr std::size_t kConferenceTournamentMin = 4;
inline constexpr std::int32_t kConferenceTournamentDay = 106;

// Runs after the game row carries the postseason phase; `game` is the row as the advance read
// it before that change (its year the season played, its rules the save's).
Result<void, AppError> start_postseason(db::Connection& c, const GameRow& game);

}  // namespace quill::app
