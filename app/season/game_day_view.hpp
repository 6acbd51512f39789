#pragma once
// The one reply of the game-day commands: the game's header, both teams with their records,
// every player of both sides with his ratings and profile numbers, and the engine's snapshot
// of the game. Building it only reads.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "app/tables/game.hpp"
#include "app/tables/schedule.hpp"
#include "app/tables/season_results.hpp"
#include "common/result.hpp"
#include "engine/ratings.hpp"
#include "engine/records/side.hpp"
#include "engine/sim/live_view.hpp"

namespace quill::app {

struct TeamHeader {
  std::int64_t program_id = 0;
  std::string school;
  std::string nickname;
  std::uint32_t w = 0;
  std::uint32_t l = 0;
  friend bool operator==(const TeamHeader&, const TeamHeader&) = default;
};

struct GameDayPlayer {
  std::string name;  // "" once he is on neither program
  std::string last;
  Position listed = Position::PG;
  std::int32_t height = 0;
  std::array<std::int32_t, kRatingCount> ratings{};
  std::array<std::int32_t, kPositionCount> ovr{};  // PG to C
  std::uint8_t condition = 0;
  std::uint8_t minutes = 0;
  // His season line of the year for his program; none without a box line there.
  std::optional<std::string> stats;  // the line's JSON object
  std::int32_t creation = 0;
  std::int32_t post = 0;
  std::int32_t perimeter_d = 0;
  std::int32_t rim_d = 0;
  friend bool operator==(const GameDayPlayer&, const GameDayPlayer&) = default;
};

struct GameDayView {
  std::int64_t game_id = 0;
  bool started = false;
  std::string stage;
  bool neutral = false;
  std::int32_t week = 0;
  std::string weekday;
  std::uint8_t user_side = 0;
  std::array<TeamHeader, 2> teams;  // away, home
  std::map<std::int64_t, GameDayPlayer> players;
  LiveView state;
  friend bool operator==(const GameDayView&, const GameDayView&) = default;
};

// 1 when the user's program is the game's home team (a neutral site keeps its columns), else 0.
std::uint8_t user_side_of(const GameRow& row, const ScheduledGameRow& game);

// A whole number of a rating-scale real: halves away from zero, held to 32 bits, not-a-number 0.
std::int32_t whole_figure(double v);
// The player's figures from his ratings (20-80 reals) and height; names and stats left empty.
GameDayPlayer game_day_player(const Player& p, std::uint8_t minutes);

// The program's name and its record among the year's records.
Result<TeamHeader, AppError> load_team_header(db::Connection& c, const std::map<std::int64_t, TeamRecord>& records,
                                              std::int64_t program_id);

// "choose a program first" without a user program; database errors of the reads.
Result<GameDayView, AppError> build_game_day_view(db::Connection& c, const GameRow& row, const ScheduledGameRow& game,
                                                  const Side& away, const Side& home, LiveView state, bool started);

std::string live_game_state_json(const GameDayView& view);

}  // namespace quill::app
