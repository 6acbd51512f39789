#pragma once
// The commands that move the season's calendar: `sim` by a scope, `play_next_game` to the
// user's next game (coached live), and `set_managed` on one of the user's games. Each answers
// the game state.
#include <cstdint>

#include "app/args.hpp"
#include "app/save_call.hpp"
#include "app/tables/game.hpp"
#include "common/json/json.hpp"

namespace quill::app {

// How far `sim` plays: "day", "week", "round", "phase", or {"to_week": n}.
struct SimScope {
  enum class Kind : std::uint8_t { Day, Week, Round, Phase, ToWeek };
  Kind kind = Kind::Day;
  std::int32_t to_week = 0;
  friend bool operator==(const SimScope&, const SimScope&) = default;
};
bool read_sim_scope(json::Reader& r, SimScope& out);

// The last day a scope plays through from the next open day `day`, reckoned in 64 bits and
// held to the 32-bit days, so that no week number can overflow.
std::int32_t scope_last_day(const SimScope& scope, Phase phase, std::int32_t day);

struct SimArgs {
  SimScope scope;
  static ArgResult<SimArgs> read(const Args& a);
};
Result<Json, AppError> sim(SaveCall& call, const SimArgs& args);

Result<Json, AppError> play_next_game(SaveCall& call, const NoArgs& args);

struct SetManagedArgs {
  std::int64_t game_id = 0;
  bool on = false;
  static ArgResult<SetManagedArgs> read(const Args& a) {
    return read_args<SetManagedArgs>(a, arg("gameId", &SetManagedArgs::game_id), arg("on", &SetManagedArgs::on));
  }
};
Result<Json, AppError> set_managed(SaveCall& call, const SetManagedArgs& args);

// The game must be the user's, of this year and unplayed; turning the flag off is refused for
// the game under way. Writes the flag as a single statement.
Result<void, AppError> check_user_game(db::Connection& c, const GameRow& game, std::int64_t game_id, bool managed);

}  // namespace quill::app
