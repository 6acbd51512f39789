#pragma once
// How a game plan would play: the projected side through 200 seeded games against a list of
// opponents, summed up. The same tallies sum up a season's real games from their box lines
// and plays, so real and projected figures compare directly.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/jobs.hpp"
#include "engine/records/box_stats.hpp"
#include "engine/records/game_result.hpp"
#include "engine/records/play.hpp"
#include "engine/records/side.hpp"

namespace quill {

inline constexpr std::size_t kProjectionGames = 200;
// "STRATEGY" read as one big-endian 64-bit number.
inline constexpr std::uint64_t kProjectionSalt = 0x5354524154454759ULL;

inline constexpr std::size_t kSetCount = 8;    // by PlaySet
inline constexpr std::size_t kBoxCount = kStatPts - kStatFgm + 1;  // the counts fgm .. pts of the stat table
inline constexpr std::size_t kZoneCount = 3;   // by Zone

struct PlayerTotals {
  std::int64_t player_id = 0;
  double games = 0.0;
  double seconds = 0.0;
  double points = 0.0;
  double fga = 0.0;
  double tpa = 0.0;
  double assists = 0.0;
  double rebounds = 0.0;  // offensive plus defensive
  double turnovers = 0.0;
  friend bool operator==(const PlayerTotals&, const PlayerTotals&) = default;
};

// Running sums; nothing is divided by the number of games.
struct ProjectionTotals {
  std::vector<PlayerTotals> players;  // in order of first appearance
  double games = 0.0;
  double wins = 0.0;
  double possessions = 0.0;
  double opp_possessions = 0.0;
  std::array<double, kSetCount> sets{};
  std::array<double, kBoxCount> box{};
  std::array<double, kZoneCount> zones{};
  std::array<double, kSetCount> opp_sets{};
  std::array<double, kBoxCount> opp_box{};
  std::array<double, kZoneCount> opp_zones{};
  friend bool operator==(const ProjectionTotals&, const ProjectionTotals&) = default;
};

// Game i plays opponents[i mod n] with rng_from_seed(mix_key([seed, kProjectionSalt, i])), the
// projected side at home for even i and away for odd i, never on a neutral floor. The sides
// must be playable (validate_side); `opponents` must not be empty (panics "no opponents to
// project against"). The games may be played on the runner's threads; they are summed in game
// order, so the totals are the same with any runner.
ProjectionTotals project_strategy_runs(const Side& side, std::span<const Side> opponents, std::uint64_t seed,
                                       const JobRunner& runner = {});

// One game's box lines and possessions; a player first seen gets his own entry.
void tally_projection_game(ProjectionTotals& totals, std::span<const BoxLine> own, std::span<const BoxLine> opp,
                           std::uint32_t own_possessions, std::uint32_t opp_possessions, bool won);

// The sets and zones of the shots among `plays`; `own` is the index (0 away, 1 home) of the side
// counted as own.
void tally_shot_mix(ProjectionTotals& totals, std::span<const Play> plays, std::uint8_t own);

}  // namespace quill
