/*
 * Replays a coached game from the tip-off on a fresh state, letting the loop read the recorded
 * actions, then turns the way it stopped into an error, a finished result or a paused run.
 */
#include "engine/sim/live_game.hpp"

#include "common/panic.hpp"
#include "engine/sim/coached.hpp"
#include "engine/sim/game.hpp"
#include "engine/sim/game_loop.hpp"
#include "engine/sim/setup.hpp"
#include "engine/sim/validate_side.hpp"

namespace quill {

Result<LiveRun, std::string> resume_live_game(const Side& away, const Side& home, bool neutral, Rng& rng,
                                              std::uint8_t user, std::span<const Action> actions, StopMode until) {
  if (user > 1) panic("the coached side is 0 or 1");
  if (auto problem = validate_side(away)) return unexpected(std::move(*problem));
  if (auto problem = validate_side(home)) return unexpected(std::move(*problem));

  LiveRun run{new_game_state(away, home, neutral, rng), std::nullopt};
  SimState& s = run.state;
  s.user = user;
  s.until = until;
  // The loop appends one staff action per trip it runs on, so spare room saves reallocations;
  // under Pause it appends none.
  s.actions.reserve(actions.size() + (until == StopMode::Pause ? 0 : 200));
  s.actions.assign(actions.begin(), actions.end());
  run_game_loop(s);

  if (s.halt && s.halt->refusal) return unexpected(std::string(*s.halt->refusal));
  if (s.over) {
    // Compared with the recorded count, since s.actions may have grown.
    if (s.next_action < actions.size()) return unexpected(std::string(refusal::kGameOver));
    run.result = game_result(s);
  }
  return run;
}

}  // namespace quill
