#pragma once
// The game state's decisions: whether the season may move on, which game waits on Game Day,
// and where the user's program stands in the postseason.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "app/tables/game.hpp"
#include "common/result.hpp"
#include "engine/enum_names.hpp"

namespace quill::app {

struct GameDayCard {
  std::int64_t game_id = 0;
  bool started = false;
  friend bool operator==(const GameDayCard&, const GameDayCard&) = default;
};

enum class TournamentStanding : std::uint8_t { Alive, Out, Champion };

}  // namespace quill::app

namespace quill {
template <>
struct EnumNames<app::TournamentStanding> {
  static constexpr std::array<std::string_view, 3> names{"alive", "out", "champion"};
};
}  // namespace quill

namespace quill::app {

// The gate of advance, by the game row's phase.
Result<bool, AppError> compute_can_advance(db::Connection& c, const GameRow& row);
// The live game (started) in any phase; else, in the regular season and the postseason, the
// user's next game when it is managed and falls on the next open day.
Result<std::optional<GameDayCard>, AppError> find_game_day(db::Connection& c, const GameRow& row);
// Only in the postseason and with a user program.
Result<std::optional<TournamentStanding>, AppError> tournament_standing(db::Connection& c, const GameRow& row);

}  // namespace quill::app
