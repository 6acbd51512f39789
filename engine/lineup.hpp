#pragma once
// A rotation's short profile (creation, defence, size, bench), its one-figure power, the win
// chance of a game between two powers, and a player's game-day condition from the minutes he
// played in the days before.
#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/records/side.hpp"

namespace quill {

struct UnitProfile {
  double offense = 0.0;
  double defense = 0.0;
  double rebounding = 0.0;
  double bench = 0.0;
  friend bool operator==(const UnitProfile&, const UnitProfile&) = default;
};

// order: places in `players`, starters first; minutes[j] belongs to order[j]. Panics
// "rotation order outside the roster" for a place beyond the list.
UnitProfile unit_profile(std::span<const Player> players, std::span<const std::size_t> order,
                         std::span<const std::uint8_t> minutes);
// The side's players in listed order with its minutes.
UnitProfile side_profile(const Side& side);
double unit_power(const UnitProfile& profile);

// The chance that a team of power `power` beats one of power `other`: the logit is 0.257 times
// their difference (the plain difference of the weighted sums), 0.42 more when the first team is
// at home. The sides of a game at one of their floors take the home side first: the away
// side's chance is one less the home side's, never this with the teams swapped.
double win_chance(double power, double other, bool home);
// The home side's chance from the two lineups' profiles; no edge on a neutral floor.
double home_win_chance(const UnitProfile& away, const UnitProfile& home, bool neutral);

// One game a player appeared in.
struct GameMinutes {
  double minutes = 0.0;
  std::int32_t day = 0;  // the season day of the game
  friend bool operator==(const GameMinutes&, const GameMinutes&) = default;
};

// 0-100; only games one to four days before `today` count.
std::uint8_t player_condition(std::span<const GameMinutes> history, std::int32_t today);

// Player id -> the games he played, in day order (then game id). Only ever looked up by player,
// a find for each player of every side of a day's games.
using MinutesHistory = std::unordered_map<std::int64_t, std::vector<GameMinutes>>;

// The roster in the same order, each player's condition set from his games before `today`
// (100 for a player with none); nothing else changes.
std::vector<Player> apply_conditions(std::span<const Player> roster, const MinutesHistory& history,
                                     std::int32_t today);

}  // namespace quill
