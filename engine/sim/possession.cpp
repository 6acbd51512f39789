#include "engine/sim/possession.hpp"

#include <algorithm>
#include <cmath>

#include "engine/sim/clock.hpp"
#include "engine/sim/fouls.hpp"
#include "engine/sim/sequence.hpp"
#include "engine/sim/shot_selection.hpp"
#include "engine/sim/shots.hpp"

namespace quill {

namespace {

// Mean sequence length factors (offense tempo x 0.7, defense tempo x 0.3, defense, movement).
constexpr double kTempoFactor[5] = {1.26, 1.14, 1.0, 0.86, 0.76};
constexpr double kOffTempo[5] = {0.7 * kTempoFactor[0], 0.7 * kTempoFactor[1], 0.7 * kTempoFactor[2],
                                 0.7 * kTempoFactor[3], 0.7 * kTempoFactor[4]};
constexpr double kDefTempo[5] = {0.3 * kTempoFactor[0], 0.3 * kTempoFactor[1], 0.3 * kTempoFactor[2],
                                 0.3 * kTempoFactor[3], 0.3 * kTempoFactor[4]};
constexpr double kDefenseLength[4] = {1.0, 1.03, 0.93, 1.02};
constexpr double kMovementLength[3] = {1.08, 1.0, 0.92};
constexpr double kTransitionLength[2] = {1.0, 0.45};  // by in transition

// What one sequence leaves for the possession.
struct After {
  bool ends = true;
  bool putback = false;
  std::size_t rebounder = 0;
};

// Each field is overwritten with an empty value rather than reset(): reset() tests whether the
// field holds a value first, and that follows the shot before, so it is a branch the CPU
// guesses wrong often; the copy is a plain store.
void clear_carry_over(SimState& s) {
  constexpr std::optional<std::size_t> kEmpty;
  s.assist_hint = kEmpty;
  s.setup = kEmpty;
  s.switched = kEmpty;
  s.chosen_set = kEmpty;
  s.shot_bonus = 0.0;
}

// After an offensive rebound: a putback four times in ten, and a fresh 20 seconds.
After offensive_rebound(SimState& s, double& shot_clock, std::size_t rebounder) {
  After a;
  a.ends = false;
  a.putback = s.rng->uniform() < 0.4;
  a.rebounder = rebounder;
  shot_clock = 20.0;
  return a;
}

PlayCall rest_of_possession(PlayCall call) {
  switch (call) {
    case PlayCall::PickAndRoll:
    case PlayCall::PostUp:
    case PlayCall::Isolation: return PlayCall::Normal;
    default: return call;
  }
}

// The defense fouls to stop the clock until it has to give up the ball (or hands over to a
// putback).
After intentional_fouls(SimState& s, std::uint8_t off, double& shot_clock) {
  TeamState& ot = s.teams[off];
  TeamState& dt = s.teams[other_side(off)];
  for (;;) {
    // 1. time
    const double t = 1.5 + 3.0 * s.rng->uniform();
    run_clock(s, std::min(s.clock, t));
    // 2. out of time
    if (s.clock <= 0.0) return After{};
    // 3.-4. the fouled player: the best free-throw shooter, mostly
    std::size_t best = 0;
    double best_ft = view_in_slot(ot, 0).r[rating::free_throw];
    for (std::size_t k = 1; k < kSlots; ++k) {
      const double ft = view_in_slot(ot, k).r[rating::free_throw];
      if (ft > best_ft) {
        best = k;
        best_ft = ft;
      }
    }
    const std::size_t fouled = s.rng->uniform() < 0.7 ? best : 0;
    // 5. the fouler: the defender with the fewest fouls
    std::size_t fouler = 0;
    for (std::size_t k = 1; k < kSlots; ++k)
      if (dt.fouls[dt.lineup[k]] < dt.fouls[dt.lineup[fouler]]) fouler = k;
    // 6. the foul
    const Outcome o = record_foul(s, off, fouled, fouler, FoulKind::Intentional);
    if (o.next == Next::Keep) continue;
    if (o.next == Next::Over) return After{};
    if (s.rng->uniform() < 0.4) {
      shot_clock = 20.0;
      return After{false, true, o.rebounder};
    }
  }
}

After sequence(SimState& s, Sequence& q, double& shot_clock, bool putback, std::size_t rebounder) {
  // 1. the clock before
  const double clock_before = s.clock;
  const TeamState& ot = s.teams[q.off];
  const TeamState& dt = s.teams[q.def];

  // 2. the sequence's time
  double t;
  if (putback) {
    t = 1.0 + 2.0 * s.rng->uniform();
  } else {
    const double mean = 16.2 * (kOffTempo[static_cast<std::size_t>(ot.strategy.tempo)] +
                                kDefTempo[static_cast<std::size_t>(dt.strategy.tempo)]) *
                        kDefenseLength[static_cast<std::size_t>(dt.strategy.defense)] *
                        kMovementLength[static_cast<std::size_t>(ot.strategy.movement)];
    const double u1 = s.rng->uniform();
    const double u2 = s.rng->uniform();
    t = mean * (0.3 + 0.7 * (u1 + u2));
    // in transition: t x 0.45 (a factor of 1 leaves t as it is, so no branch is needed)
    t = t * kTransitionLength[q.in_transition];
    if (q.call == PlayCall::Hold) t = (shot_clock - 1.0) - 3.0 * s.rng->uniform();
    // the last shot of the period, unless trailing in the second half or later
    if (s.clock <= shot_clock + 1.0 && (s.period == 1 || ot.points >= dt.points))
      t = std::max(t, s.clock - 1.0 - 2.0 * s.rng->uniform());
    t = std::clamp(t, 1.0, std::max(shot_clock - 0.2, 1.0));
  }

  // 3. run it
  run_clock(s, t);
  shot_clock -= t;
  q.shot_clock = shot_clock;

  // 4.-5. the snapshot, featured and doubled players
  take_snapshot(s, q);

  Outcome shot;
  if (putback) {
    // 6. the putback: straight back up at the rim
    clear_carry_over(s);
    ShotChoice c;
    c.shooter = rebounder;
    c.zone = Zone::Rim;
    c.set = PlaySet::Putback;
    shot = resolve_shot(s, q, c);
  } else {
    // 7. turnover
    if (turnover_check(s, q)) return After{};
    // 8. common foul
    if (s.clock > 0.0) {
      if (const auto foul = common_foul_check(s, q)) {
        if (foul->next == Next::Keep) {
          shot_clock = std::max(shot_clock, 20.0);
          return After{false, false, 0};
        }
        if (foul->next == Next::Offensive) return offensive_rebound(s, shot_clock, foul->rebounder);
        return After{};
      }
    }
    // 9. a clean slate for the shot
    clear_carry_over(s);
    // 10.-11. the heave or the chosen shot
    const bool heave = clock_before < 3.0 && s.clock <= 0.0;
    shot = resolve_shot(s, q, select_shot(s, q, heave));
  }

  // 12. after the shot
  if (shot.next != Next::Offensive) return After{};
  if (s.clock <= 0.0) return After{};
  return offensive_rebound(s, shot_clock, shot.rebounder);
}

}  // namespace

// Built per machine kind, as the routines it calls are: its draws and the sequences' times and
// clocks take the newer instructions where the CPU has them (fewer moves and shifts a draw).
QUILL_MACHINE_CLONES void play_possession(SimState& s, std::uint8_t offense, PlayCall offense_call,
                                          PlayCall defense_call) {
  // 1. the start. The sequence is kept per thread: one built afresh for every possession was
  // zeroed (about 250 bytes) only to be overwritten, since every field is set here or by the
  // snapshot before it is read.
  constinit thread_local Sequence q{};
  q.off = offense;
  q.def = other_side(offense);
  q.in_transition = s.transition;
  s.transition = false;
  double shot_clock = 30.0;
  q.call = offense_call;
  const PlayCall rest_call = rest_of_possession(offense_call);
  bool putback = false;
  std::size_t rebounder = 0;

  for (;;) {
    After a;
    if (defense_call == PlayCall::Foul && !putback) {
      // 2. fouling to stop the clock
      a = intentional_fouls(s, offense, shot_clock);
    } else {
      // 3. a sequence
      q.shot_clock = shot_clock;
      a = sequence(s, q, shot_clock, putback, rebounder);
    }
    if (a.ends) return;
    putback = a.putback;
    rebounder = a.rebounder;
    q.call = rest_call;
  }
}

}  // namespace quill
