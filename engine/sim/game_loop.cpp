#include "engine/sim/game_loop.hpp"

#include <cmath>

#include "engine/sim/clock.hpp"
#include "engine/sim/coached.hpp"
#include "engine/sim/plays.hpp"
#include "engine/sim/possession.hpp"
#include "engine/sim/sequence.hpp"
#include "engine/sim/subs.hpp"

namespace quill {

namespace {

constexpr double kLate = 35.0;

std::int64_t margin(const SimState& s, std::uint8_t side) {
  return static_cast<std::int64_t>(s.teams[side].points) - static_cast<std::int64_t>(s.teams[other_side(side)].points);
}

void end_period(SimState& s) {
  // 1. the buzzer
  push_play(s, PlayKind::PeriodEnd, s.possession);
  // 2. decided
  if (s.period >= 2 && s.teams[0].points != s.teams[1].points) {
    s.over = true;
    return;
  }
  if (s.period == 1) {
    // 3. halftime
    for (TeamState& t : s.teams) {
      for (double& e : t.energy) e = std::min(100.0, e + 30.0);
      t.team_fouls = 0;
    }
    s.clock = kHalfSeconds;
    s.possession = s.arrow;
    s.media_timeouts = 0;
  } else {
    // 4. overtime
    for (TeamState& t : s.teams)
      if (t.timeouts < 255) ++t.timeouts;
    s.clock = kOvertimeSeconds;
    s.media_timeouts = 4;
  }
  // 5. the new period
  ++s.period;
  s.media_due = false;
  for (TeamState& t : s.teams) t.period_points.push_back(0);
  // 6. overtimes start with a jump ball
  if (s.period >= 3) jump_ball(s);
  // 7. a dead ball restarts play: a due media timeout, then both sides' substitutions
  dead_ball(s);
}

// Reads the user's actions at the start of a trip. Gives false when the loop must stop
// (`halt` is set); `call` is the user's call when he made one, `staff` whether he left the trip
// to his staff.
bool read_actions(SimState& s, std::optional<PlayCall>& call, bool& staff) {
  for (;;) {
    if (s.next_action >= s.actions.size()) {
      bool run_on = false;
      if (s.until != StopMode::Pause && !s.running_on) {
        s.running_on = true;
        s.run_on_period = s.period;
      }
      if (s.until == StopMode::End) run_on = true;
      else if (s.until == StopMode::Half) run_on = s.period == s.run_on_period;
      if (!run_on) {
        s.halt = Halt{};
        return false;
      }
      s.actions.emplace_back(action::Staff{});
    }
    const Action& a = s.actions[s.next_action++];
    const Applied r = apply_action(s, a);
    if (r.refused) {
      s.halt = Halt{r.refused};
      return false;
    }
    if (r.ends_reading) {
      call = r.call;
      staff = !r.call.has_value();
      return true;
    }
  }
}

// The computer's defensive call, beside the trip that takes it into its own code; the exported
// computer_defense_call gives it too (the trip called that one out of line).
PlayCall defense_call(const SimState& s, std::uint8_t defense) {
  if (s.period < 2) return PlayCall::Normal;
  const std::size_t chase = static_cast<std::size_t>(s.teams[defense].strategy.rules.chase);
  constexpr double kChaseFar[3] = {90.0, 60.0, 35.0};
  constexpr double kChaseNear[3] = {28.0, 28.0, 12.0};
  const std::int64_t d = margin(s, defense);
  const std::int64_t c = static_cast<std::int64_t>(chase);
  if (d <= -3 && d >= 2 * c - 12 && s.clock <= kChaseFar[chase]) return PlayCall::Foul;
  if ((d == -2 || d == -1) && s.clock > 3.0 && s.clock <= kChaseNear[chase]) return PlayCall::Foul;
  return PlayCall::Normal;
}

void trip(SimState& s) {
  const std::uint8_t offense = s.possession;
  const std::uint8_t defense = other_side(offense);
  std::optional<PlayCall> off_call, def_call;

  // 1. the computer's timeout for its offense
  if (!s.user || *s.user == defense) {
    if (wants_timeout(s, offense)) call_timeout(s, offense);
  }
  // 2. the user's actions
  if (s.user) {
    std::optional<PlayCall> call;
    bool staff = false;
    if (!read_actions(s, call, staff)) return;
    const std::uint8_t user = *s.user;
    if (call) (user == offense ? off_call : def_call) = call;
    if (staff && user == offense && wants_timeout(s, offense)) call_timeout(s, offense);
  }
  // 3. the computer coaches' calls
  if (!off_call) off_call = computer_offense_call(s, offense);
  if (!def_call) def_call = defense_call(s, defense);
  // 4. the possession
  ++s.teams[offense].possessions;
  play_possession(s, offense, *off_call, *def_call);
  // 5. a late timeout shapes only the shots of the trip right after it
  s.late_timeout = false;
}

}  // namespace

void jump_ball(SimState& s) {
  const Effective a = effective_ratings(s.teams[0], 4);
  const Effective h = effective_ratings(s.teams[1], 4);
  const double x = 0.1 * (a.r[rating::athleticism] - h.r[rating::athleticism]) / 10.0 + 0.15 * (a.height - h.height);
  const double p = logistic(x);
  const std::uint8_t winner = p > s.rng->uniform() ? 0 : 1;
  s.possession = winner;
  if (s.period == 1) s.arrow = other_side(winner);
  push_play(s, PlayKind::Jump, winner);
}

void call_timeout(SimState& s, std::uint8_t side) {
  TeamState& t = s.teams[side];
  // 1. one timeout fewer, and the opponent's run is broken
  --t.timeouts;
  t.run_against = 0;
  // 2. the play
  push_play(s, PlayKind::Timeout, side);
  // 3. the ten on the floor catch their breath
  rest_players(s, 4.0);
  // 4. late in the game the next trip comes out of a timeout
  if (s.period >= 2 && s.clock <= kLate) s.late_timeout = true;
  // 5. a team timeout takes the place of a due media timeout
  s.media_due = false;
  // 6. a dead ball restarts play
  dead_ball(s);
}

bool wants_timeout(const SimState& s, std::uint8_t side) {
  const TeamState& t = s.teams[side];
  if (t.timeouts == 0) return false;
  if (t.run_against >= 9 && t.timeouts >= 2) return true;
  const std::int64_t m = margin(s, side);
  return s.period >= 2 && s.clock <= kLate && m >= -3 && m <= 0;
}

PlayCall computer_offense_call(const SimState& s, std::uint8_t offense) {
  if (s.period < 2) return PlayCall::Normal;
  constexpr double kHold[3] = {240.0, 150.0, 35.0};  // by protect: early, normal, attack
  const std::int64_t m = margin(s, offense);
  if (m > 0 && s.clock <= kHold[static_cast<std::size_t>(s.teams[offense].strategy.rules.protect)])
    return PlayCall::Hold;
  if (m >= -9 && m <= -3 && s.clock <= 45.0) return PlayCall::Three;
  return PlayCall::Normal;
}

PlayCall computer_defense_call(const SimState& s, std::uint8_t defense) { return defense_call(s, defense); }

void run_game_loop(SimState& s) {
  jump_ball(s);
  while (!s.over && !s.halt) {
    if (s.clock > 0.0) trip(s);
    else end_period(s);
  }
}

}  // namespace quill
