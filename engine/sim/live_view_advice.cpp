#include <algorithm>

#include "engine/sim/game_loop.hpp"
#include "engine/sim/live_view.hpp"
#include "engine/sim/subs.hpp"

namespace quill {

namespace {

bool contains(const std::array<std::size_t, kSlots>& five, std::size_t player) {
  return std::find(five.begin(), five.end(), player) != five.end();
}

}  // namespace

std::optional<Action> staff_advice(const SimState& s) {
  if (!s.user || s.over) return std::nullopt;
  const std::uint8_t user = *s.user;
  const TeamState& t = s.teams[user];
  const bool has_ball = s.possession == user;

  // 1. The staff would change the five (only asked when the user makes his own changes).
  if (!s.auto_subs) {
    const auto wanted = staff_lineup(s, user);
    std::optional<std::size_t> on, off;
    for (std::size_t slot = 0; slot < kSlots && !on; ++slot)
      if (!contains(t.lineup, wanted[slot])) on = wanted[slot];
    for (std::size_t slot = 0; slot < kSlots && !off; ++slot)
      if (!contains(wanted, t.lineup[slot])) off = t.lineup[slot];
    if (on && off) return action::Sub{player_at(t, *on).id, player_at(t, *off).id};
  }
  // 2. A timeout the computer would call for the user's offense.
  if (has_ball && wants_timeout(s, user)) return action::Timeout{};
  // 3. A late-game call.
  const PlayCall call = has_ball ? computer_offense_call(s, user) : computer_defense_call(s, user);
  if (call != PlayCall::Normal) return action::Call{call};
  return std::nullopt;
}

}  // namespace quill
