#pragma once
// A whole game with nobody coaching it, and the result of a finished game.
#include "engine/records/game_result.hpp"
#include "engine/records/side.hpp"
#include "engine/rng.hpp"
#include "engine/sim/sim_state.hpp"

namespace quill {

// Both sides run by their staff from the tip-off to the end. The sides must be playable
// (validate_side); a side that is not is a caller error.
GameResult simulate_game(const Side& away, const Side& home, bool neutral, Rng& rng);

// The result of a finished game: the lines of players who played, started or fouled, with the
// position each played most; the plays are moved out of the state.
GameResult finish_game(SimState& s);
// The same, leaving the state whole (the coached game still shows its plays).
GameResult game_result(const SimState& s);

}  // namespace quill
