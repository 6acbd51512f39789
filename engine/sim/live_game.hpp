#pragma once
// The coached game: replayed from the tip-off with the user's recorded actions on every call,
// up to the next stop.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "common/result.hpp"
#include "engine/records/action.hpp"
#include "engine/records/game_result.hpp"
#include "engine/records/side.hpp"
#include "engine/rng.hpp"
#include "engine/sim/sim_state.hpp"

namespace quill {

// Where the replay stopped. The state borrows the sides and the generator given to
// resume_live_game; `state.actions` is the action list as the loop left it (the recorded ones
// plus one `staff` per trip run on), to be stored in place of the old list.
struct LiveRun {
  SimState state;
  std::optional<GameResult> result;  // when the game ended
};

// Fails with the text of the first refused action, "the game is over" when the game ended with
// recorded actions unread, or a side problem (validate_side). `user` must be 0 or 1.
Result<LiveRun, std::string> resume_live_game(const Side& away, const Side& home, bool neutral, Rng& rng,
                                              std::uint8_t user, std::span<const Action> actions, StopMode until);

}  // namespace quill
