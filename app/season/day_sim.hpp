#pragma once
// The season played a day at a time: every unplayed game of each day up to a last day, each on
// its own generator, its result recorded and the brackets moved on after the day, all of it in
// one transaction. The user's game coached live is never played here: its day is played
// without it and the run stops after that day.
#include <cstdint>
#include <optional>
#include <string>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "app/tables/game.hpp"
#include "common/result.hpp"
#include "engine/jobs.hpp"

namespace quill::app {

// A postseason round across every bracket of one stage; 0 is a bracket's first round.
struct BracketRound {
  std::string stage;
  std::uint32_t round = 0;
  friend bool operator==(const BracketRound&, const BracketRound&) = default;
};

// Plays the days of the game row's year from the next open day through `last_day`, stopping early after the day of the
// user's managed game, or once `round` (when given) has no unplayed game left. The caller must
// not hold a transaction. Nothing is written when no game is unplayed; on any failure nothing
// of the run is kept.
// The games of a day are played on the batch pool; the second form takes the runner (results
// never depend on it: one thread and many give the same save).
Result<void, AppError> sim_through_day(db::Connection& c, const GameRow& game, std::int32_t last_day,
                                       const std::optional<BracketRound>& round);
Result<void, AppError> sim_through_day(db::Connection& c, const GameRow& game, std::int32_t last_day,
                                       const std::optional<BracketRound>& round, const JobRunner& runner);

// The round of a bracket game; none for a regular-season game or an unknown id.
Result<std::optional<BracketRound>, AppError> round_of_game(db::Connection& c, std::int64_t game_id);

// Whether an unplayed game of the year belongs to the round.
Result<bool, AppError> round_has_unplayed_games(db::Connection& c, std::int64_t year, const BracketRound& round);

}  // namespace quill::app
