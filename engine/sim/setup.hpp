#pragma once
// Turning two Sides into the state of a game at tip-off.
#include <cstdint>
#include <optional>

#include "engine/sim/sim_state.hpp"

namespace quill {

// The in-game state of one side. Panics "a side needs five players" / "minutes for every
// player"; callers check sides read from outside with validate_side first.
TeamState build_side(const Side& side);

// Both teams, the start values, no user. The state borrows the sides and the generator.
SimState new_game_state(const Side& away, const Side& home, bool neutral, Rng& rng);
// The same state made in `s`, in place of the game it held, its sides' tables kept in the
// storage of the ones `s` had: for a thread that plays game after game.
void renew_game_state(SimState& s, const Side& away, const Side& home, bool neutral, Rng& rng);

}  // namespace quill
