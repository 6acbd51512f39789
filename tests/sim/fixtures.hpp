#pragma once
// Sides to play games with: a balanced side of average players shaped by position, and random
// sides and strategies that reach every branch of the possession.
#include <cstdint>
#include <string>

#include "engine/records/game_result.hpp"
#include "engine/records/side.hpp"
#include "engine/rng.hpp"

namespace quill::test {

// Ten players, two per position, starters first; ratings shaped by position around 50, the
// bench a little weaker; minutes 32, 31, 30, 29, 28, 20, 14, 9, 5, 2; the default strategy.
Side average_side(std::int64_t first_id);

// 8 to 13 players with ratings 30-70, heights by listed position, conditions 70-100, random roles
// and freedoms, minutes summing to about 200, and a random strategy.
Side random_side(Rng& rng, std::int64_t first_id);
Strategy random_strategy(Rng& rng);

// The whole result as one JSON text, to compare results byte for byte.
std::string result_json(const GameResult& r);

// The game key of a season game.
inline Rng game_rng(std::uint64_t seed, std::uint64_t game_id) {
  return rng_from_seed(mix_key({seed, 0x9a3e0000ULL, game_id}));
}

}  // namespace quill::test
