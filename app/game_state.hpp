#pragma once
// The summary of the open save that the front end steers by, rebuilt after every command
// that moves the season on. Building it only reads.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "app/game_state_steps.hpp"
#include "common/json/json.hpp"
#include "common/result.hpp"
#include "engine/league/enums.hpp"
#include "engine/universe/universe.hpp"

namespace quill::app {

// Members in the order they are written.
struct GameState {
  Naming naming;
  std::string save_id;
  std::string name;
  std::int64_t year = 0;
  Phase phase = Phase::Preseason;
  std::optional<std::int64_t> user_program_id;
  bool transfers_enabled = false;
  std::optional<std::int32_t> next_day;
  std::optional<std::int32_t> week;  // present exactly when next_day is
  bool can_advance = false;
  std::int32_t recruiting_week = 0;
  std::int64_t signing_wave = 0;
  std::optional<GameDayCard> game_day;
  std::optional<TournamentStanding> standing;
  std::uint8_t promotion = 0;
  friend bool operator==(const GameState&, const GameState&) = default;
};


// No game row or an unknown phase is a damaged save; other failures are as their steps give them.
Result<GameState, AppError> build_game_state(db::Connection& c, std::string_view save_id);

// The whole object, braces included, at the writer's position.
void serialize_game_state(const GameState& state, json::Writer& w);
// The compact text of the command's answer.
std::string game_state_json(GameState&& state);

// The game-day card as the answer shows it: {"game_id":..,"started":..}.
void write_json(json::Writer& w, const GameDayCard& card);

}  // namespace quill::app
