#pragma once
// The user's game coached live. The save holds only the two sides at the tip-off and the
// user's actions; every command replays the game from the tip-off on the game's own generator
// and so reaches the state the previous command left. The game's result is recorded, its row
// removed and the brackets moved on in one transaction when it ends.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "app/args.hpp"
#include "app/save_call.hpp"
#include "app/tables/game.hpp"
#include "app/tables/schedule.hpp"
#include "common/result.hpp"
#include "engine/records/action.hpp"
#include "engine/records/game_result.hpp"
#include "engine/records/side.hpp"
#include "engine/sim/live_view.hpp"
#include "engine/sim/sim_state.hpp"

namespace quill::app {

inline constexpr std::string_view kNoGameToday = "no game today";
inline constexpr std::string_view kGameUnderWay = "the game is under way";
inline constexpr std::string_view kGameNotStarted = "the game hasn't started";
inline constexpr std::string_view kTooManyActions = "that's enough changes for one game";
// A game has a few hundred trips; a list this long can only come from endless changes within
// trips, which are refused beyond it so that the stored list stays bounded.
inline constexpr std::size_t kMaxLiveActions = 5000;

// The user's game of the day.
struct TodaysGame {
  bool started = false;
  ScheduledGameRow game;
};
// "no game today" when no game is due.
Result<TodaysGame, AppError> load_todays_game(db::Connection& c, const GameRow& row);

// One replay as far as it went: the snapshot, the action list as played (the stored ones and
// a `staff` for every trip run on), and the result once the game has ended.
struct Replay {
  LiveView view;
  std::vector<Action> actions;
  std::optional<GameResult> result;
};
// A side the game cannot play is a damaged save (it was checked when stored); a refused action
// or a game over with actions unread is the engine's plain refusal.
Result<Replay, AppError> replay_game(std::int64_t seed, const ScheduledGameRow& game, const Side& away, const Side& home,
                                     std::uint8_t user_side, std::span<const Action> actions, StopMode until);

Result<Json, AppError> start_game(SaveCall& call, const NoArgs& args);

struct GameActionArgs {
  Action action;
  static ArgResult<GameActionArgs> read(const Args& a);
};
Result<Json, AppError> game_action(SaveCall& call, const GameActionArgs& args);

struct GameSimArgs {
  StopMode until = StopMode::Pause;
  static ArgResult<GameSimArgs> read(const Args& a);
};
Result<Json, AppError> game_sim(SaveCall& call, const GameSimArgs& args);

Result<Json, AppError> game_day(SaveCall& call, const NoArgs& args);

}  // namespace quill::app
