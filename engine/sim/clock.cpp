#include "engine/sim/clock.hpp"

#include <algorithm>
#include <cmath>

#include "engine/math/exp.hpp"

namespace quill {

namespace {
constexpr double kMediaMarks[4] = {960.0, 720.0, 480.0, 240.0};

// Drain factors by setting, as tables: the two sides' settings differ, so a switch on them
// branches differently for each side of the same call.
constexpr double kTempoDrain[5] = {1.0, 1.0, 1.0, 1.1, 1.2};    // grind, slow, normal, fast, run
constexpr double kDefenseDrain[4] = {1.0, 1.0, 1.12, 1.05};     // man, zone, press, trap
}  // namespace

QUILL_MACHINE_CLONES void run_clock(SimState& s, double seconds) {
  double dt = std::isnan(seconds) ? s.clock : std::min(seconds, s.clock);
  dt = std::max(dt, 0.0);
  s.clock -= dt;

  // Each player's update stands alone, so the five on the floor go by the lineup and the rest
  // by the bench's list.
  const double rest = 5.0 * dt / 60.0;
  for (TeamState& t : s.teams) {
    const double tf = kTempoDrain[static_cast<std::size_t>(t.strategy.tempo)];
    const double df = kDefenseDrain[static_cast<std::size_t>(t.strategy.defense)];
    for (std::size_t slot = 0; slot < kSlots; ++slot) {
      const std::size_t i = t.lineup[slot];
      t.lines[i].sec += dt;
      t.slot_seconds[i][slot] += dt;
      t.energy[i] = std::max(0.0, t.energy[i] - t.drain[i] * tf * df * dt / 60.0);
    }
    for (std::size_t i : t.bench) t.energy[i] = std::min(100.0, t.energy[i] + rest);
  }

  if (s.period <= 2) {
    while (s.media_timeouts < 4 && s.clock <= kMediaMarks[s.media_timeouts]) {
      s.media_due = true;
      ++s.media_timeouts;
    }
  }
}

void rest_players(SimState& s, double amount) {
  for (TeamState& t : s.teams)
    for (std::size_t idx : t.lineup) t.energy[idx] = std::min(100.0, t.energy[idx] + amount);
}

}  // namespace quill
