#pragma once
// The frame of a game: the jump balls, trip after trip, the ends of halves and overtimes,
// timeouts, the computer coaches' late-game calls and the coached game's actions.
#include <cstdint>

#include "engine/sim/sim_state.hpp"

namespace quill {

// Plays from the tip-off until the game is over or `halt` is set.
void run_game_loop(SimState& s);

// Holds a jump ball between the two centres (one draw).
void jump_ball(SimState& s);

// A timeout for `side`: rest, late flag, the due media timeout dropped, then a dead ball.
void call_timeout(SimState& s, std::uint8_t side);

// Would the computer call a timeout for `side`, which has the ball?
bool wants_timeout(const SimState& s, std::uint8_t side);

// The computer coach's calls for this trip (normal in the first half).
PlayCall computer_offense_call(const SimState& s, std::uint8_t offense);
PlayCall computer_defense_call(const SimState& s, std::uint8_t defense);

}  // namespace quill
