#pragma once
// The points-based power rating: offense and defense solved together from the season's
// scores, each adjusted for the opponents, with strength of schedule and expected wins.
#include <cstdint>
#include <map>
#include <span>

namespace quill {

struct GameScore {
  std::int64_t home_id = 0;  // the listed home side, also on a neutral site
  std::int64_t away_id = 0;
  std::uint32_t home_pts = 0;
  std::uint32_t away_pts = 0;
};

struct PowerRating {
  double power = 0.0;    // offense + defense: expected margin against an average team
  double offense = 0.0;  // points scored above the league mean, centred on 0
  double defense = 0.0;  // points allowed below the league mean, centred on 0
  double sos = 0.0;      // mean opponent power, one term per game
  double expected_wins = 0.0;
  friend bool operator==(const PowerRating&, const PowerRating&) = default;
};

// One key per program that appears as either side of a game.
std::map<std::int64_t, PowerRating> power_rankings(std::span<const GameScore> games);

}  // namespace quill
