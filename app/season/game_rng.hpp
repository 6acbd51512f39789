#pragma once
// Every game, simulated in a day or coached live, draws from a generator of its own keyed by
// the save's seed and the game's id (no year), so a game plays the same however it is reached.
#include <cstdint>

#include "engine/rng.hpp"

namespace quill::app {

inline constexpr std::uint64_t kGameSalt = 0x9a3e0000;

inline Rng game_rng(std::int64_t seed, std::int64_t game_id) {
  return rng_from_seed(mix_key({static_cast<std::uint64_t>(seed), kGameSalt, static_cast<std::uint64_t>(game_id)}));
}

}  // namespace quill::app
