#include "engine/sim/clock.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/math/exp.hpp"
#include "engine/math/lanes.hpp"

namespace quill {

namespace {
constexpr double kMediaMarks[4] = {960.0, 720.0, 480.0, 240.0};

// Drain factors by setting, as tables: the two sides' settings differ, so a switch on them
// branches differently for each side of the same call.
constexpr double kTempoDrain[5] = {1.0, 1.0, 1.0, 1.1, 1.2};    // grind, slow, normal, fast, run
constexpr double kDefenseDrain[4] = {1.0, 1.0, 1.12, 1.05};     // man, zone, press, trap
using math::Four;
using math::FourCounts;

// Every player's energy, four players at a time: the drain of those on the floor and the rest of
// those on the bench are both worked in each lane, each by the very operations of the update one
// player at a time, and the slot table picks one. A roster past a whole four ends on the four that
// ends it, read before any lane is written, so that its lanes already worked come out the same.
// Only for a lineup of five different players, whose bench is everyone else. For the usual
// rosters the count is a constant `N`, and the walk over the fours unrolled.
template <std::size_t N>
void energy_by_fours(TeamState& t, double tf, double df, double dt, double rest) {
  double* const energy = t.energy.data();
  const double* const drain = t.drain.data();
  const std::size_t* const slot_of = t.slot_of.data();
  const std::size_t n = N != 0 ? N : t.energy.size();
  const auto worked = [&](std::size_t p, Four& out) {
    const Four e = {energy[p], energy[p + 1], energy[p + 2], energy[p + 3]};
    const Four d = {drain[p], drain[p + 1], drain[p + 2], drain[p + 3]};
    // Read as one from the slot table (the same bits as each slot cast to a signed count): put
    // together lane by lane, the lanes went through the stack, four writes and one read that
    // waited for them.
    FourCounts slot;
    static_assert(sizeof slot == 4 * sizeof *slot_of);
    std::memcpy(&slot, slot_of + p, sizeof slot);
    const FourCounts on = slot != static_cast<std::int64_t>(kNotOnFloor);
    Four floor = e - d * tf * df * dt / 60.0;
    floor = 0.0 < floor ? floor : 0.0;  // std::max(0.0, x)
    Four bench = e + rest;
    bench = bench < 100.0 ? bench : 100.0;  // std::min(100.0, x)
    out = on ? floor : bench;
  };
  const auto store = [&](std::size_t p, const Four& v) {
    for (std::size_t k = 0; k < 4; ++k) energy[p + k] = v[k];
  };
  Four last{};
  const std::size_t whole = n & ~std::size_t{3};
  if (whole != n) worked(n - 4, last);
  for (std::size_t p = 0; p < whole; p += 4) {
    Four v;
    worked(p, v);
    store(p, v);
  }
  if (whole != n) store(n - 4, last);
}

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
    }
    if (t.bench.size() + kSlots == t.energy.size()) {
      const auto by_fours = [&](auto size) { energy_by_fours<size()>(t, tf, df, dt, rest); };
      if (!math::with_constant_size<5, 12>(t.energy.size(), by_fours)) energy_by_fours<0>(t, tf, df, dt, rest);
      continue;
    }
    // A lineup naming a player twice drains him twice, one stretch after the other.
    for (std::size_t slot = 0; slot < kSlots; ++slot) {
      const std::size_t i = t.lineup[slot];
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
