#include "app/season/live_game.hpp"

#include <utility>

#include <fmt/core.h>

#include "app/game_state_steps.hpp"
#include "app/season/brackets.hpp"
#include "app/season/day_sim.hpp"
#include "app/season/game_day_view.hpp"
#include "app/season/game_results.hpp"
#include "app/season/game_rng.hpp"
#include "app/season/game_sides.hpp"
#include "app/tables/live_games.hpp"
#include "app/unlocks/check_unlocks.hpp"
#include "app/write_turn.hpp"
#include "engine/records/json_fields.hpp"
#include "engine/sim/live_game.hpp"
#include "engine/sim/validate_side.hpp"

namespace quill::app {

namespace {

Result<Json, AppError> view_json(db::Connection& c, const GameRow& row, const ScheduledGameRow& game, const Side& away,
                                 const Side& home, LiveView state, bool started) {
  QUILL_TRY(const auto view, build_game_day_view(c, row, game, away, home, std::move(state), started));
  return Json{live_game_state_json(view)};
}

bool ends_trip(const Action& a) {
  return std::holds_alternative<action::Call>(a) || std::holds_alternative<action::Staff>(a);
}

// The end of the game: result, row and brackets, inside the step's transaction.
Result<void, AppError> finish_live_game(db::Connection& c, const GameRow& row, const ScheduledGameRow& game,
                                        const GameResult& result) {
  if (auto r = record_game_result(c, ResultGame{game.id, game.home_id, game.away_id}, result, true); !r) return r;
  if (auto r = delete_live_game(c, game.id); !r) return r;
  return advance_brackets(c, row);
}

// One step of a started game: the stored actions and the new one (if any) played to the stop,
// the grown list stored, or the result recorded when the game ends.
Result<Json, AppError> advance_live_game(db::Connection& c, const GameRow& row, std::optional<Action> action,
                                         StopMode until) {
  // The stored actions are read and written back in one write turn, so no action stored
  // meanwhile is written over; the end of the game goes in whole.
  QUILL_TRY(WriteTurn turn, WriteTurn::begin_from(c, row));
  // 1. and 2. the started game and its stored row
  QUILL_TRY(const auto today, load_todays_game(c, row));
  if (!today.started) return unexpected(AppError::refusal(kGameNotStarted));
  const ScheduledGameRow& game = today.game;
  QUILL_TRY(auto live, load_live_game(c, game.id));
  // 3. the list to play
  std::vector<Action> actions = std::move(live.actions);
  if (action) {
    if (actions.size() >= kMaxLiveActions && !ends_trip(*action)) return unexpected(AppError::refusal(kTooManyActions));
    actions.push_back(std::move(*action));
  }
  // 4. and 5. the replay; a refusal writes nothing
  QUILL_TRY(auto replay, replay_game(row.seed, game, live.away, live.home, live.user_side, actions, until));
  // 6. and 7. the grown list, or the finished game
  if (!replay.result) {
    QUILL_TRY(store_live_actions(c, game.id, write_action_list_json(replay.actions)));
  } else {
    QUILL_TRY(finish_live_game(c, row, game, *replay.result));
  }
  QUILL_TRY(turn.commit());
  // 8. the view
  return view_json(c, row, game, live.away, live.home, std::move(replay.view), true);
}

}  // namespace

Result<TodaysGame, AppError> load_todays_game(db::Connection& c, const GameRow& row) {
  QUILL_TRY(const auto card, find_game_day(c, row));
  if (!card) return unexpected(AppError::refusal(kNoGameToday));
  QUILL_TRY(const auto game, find_game(c, card->game_id));
  if (!game) return unexpected(AppError::refusal(kNoGameToday));
  return TodaysGame{card->started, std::move(*game)};
}

Result<Replay, AppError> replay_game(std::int64_t seed, const ScheduledGameRow& game, const Side& away, const Side& home,
                                     std::uint8_t user_side, std::span<const Action> actions, StopMode until) {
  for (const Side* side : {&away, &home}) {
    if (auto problem = validate_side(*side)) {
      return unexpected(AppError::damaged(fmt::format("live game {}: {}", game.id, *problem)));
    }
  }
  Rng rng = game_rng(seed, game.id);
  auto run = resume_live_game(away, home, game.neutral, rng, user_side, actions, until);
  if (!run) return unexpected(AppError::message(std::move(run).error()));
  // The state borrows the sides and the generator: the view is taken while they live.
  return Replay{live_game_view(run->state), std::move(run->state.actions), std::move(run->result)};
}

Result<Json, AppError> start_game(SaveCall& call, const NoArgs&) {
  db::Connection& c = call.db;
  const GameRow& row = call.game;
  // 2. the day's game, not yet begun
  QUILL_TRY(const auto today, load_todays_game(c, row));
  if (today.started) return unexpected(AppError::refusal(kGameUnderWay));
  const ScheduledGameRow& game = today.game;
  // 3. the rest of the day, committed on its own
  QUILL_TRY(sim_through_day(c, row, game.day, std::nullopt));
  // 4. and 5. the sides as they take the floor
  QUILL_TRY(const auto sides, build_game_sides(c, row, game.home_id, game.away_id, game.day));
  const auto& [away, home] = sides;
  const std::uint8_t user_side = user_side_of(row, game);
  // 8. first, so that sides the game refuses never leave a game under way
  QUILL_TRY(auto replay, replay_game(row.seed, game, away, home, user_side, {}, StopMode::Pause));
  // 6. and 7. the stored form, written on its own
  QUILL_TRY(insert_live_game(c, game.id, user_side, write_side_pair_json(away, home)));
  // 9. the view
  return view_json(c, row, game, away, home, std::move(replay.view), true);
}

// GCC 12 takes the variant's inactive members for uninitialised when the action is moved into
// the answer; every member is set by the reader.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
ArgResult<GameActionArgs> GameActionArgs::read(const Args& a) {
  ArgResult<GameActionArgs> out{GameActionArgs{}};
  QUILL_TRY(auto action, take_record_arg<Action>(a, "action", read_action));
  out->action = std::move(action);
  return out;
}
#pragma GCC diagnostic pop

Result<Json, AppError> game_action(SaveCall& call, const GameActionArgs& args) {
  auto view = advance_live_game(call.db, call.game, args.action, StopMode::Pause);
  if (!view) return view;
  check_unlocks(call.save);
  return view;
}

ArgResult<GameSimArgs> GameSimArgs::read(const Args& a) {
  QUILL_TRY(const StopMode until, take_record_arg<StopMode>(a, "until", [](json::Reader& r, StopMode& out) {
    return records::read_enum_value(r, out);
  }));
  return GameSimArgs{until};
}

Result<Json, AppError> game_sim(SaveCall& call, const GameSimArgs& args) {
  auto view = advance_live_game(call.db, call.game, std::nullopt, args.until);
  if (!view) return view;
  check_unlocks(call.save);
  return view;
}

Result<Json, AppError> game_day(SaveCall& call, const NoArgs&) {
  db::Connection& c = call.db;
  const GameRow& row = call.game;
  // 1. the day's game
  QUILL_TRY(const auto today, load_todays_game(c, row));
  const ScheduledGameRow& game = today.game;
  // 2. started: the stored game where it stands
  if (today.started) {
    QUILL_TRY(auto live, load_live_game(c, game.id));
    QUILL_TRY(auto replay,
              replay_game(row.seed, game, live.away, live.home, live.user_side, live.actions, StopMode::Pause));
    return view_json(c, row, game, live.away, live.home, std::move(replay.view), true);
  }
  // 3. not started: the sides as they would take the floor now, on the game's own stream
  QUILL_TRY(const auto sides, build_game_sides(c, row, game.home_id, game.away_id, game.day));
  const auto& [away, home] = sides;
  QUILL_TRY(auto replay, replay_game(row.seed, game, away, home, user_side_of(row, game), {}, StopMode::Pause));
  return view_json(c, row, game, away, home, std::move(replay.view), false);
}

}  // namespace quill::app
