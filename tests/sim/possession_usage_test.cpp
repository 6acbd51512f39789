// The snapshot works its creation composites and usage weights several players at a time; each
// must be the very bits the plain one-player composite and usage_weights give, whatever the
// players' energies (fresh, tired, spent) and whichever side has the ball.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>

#include "engine/sim/clock.hpp"
#include "engine/sim/sequence.hpp"
#include "engine/sim/setup.hpp"
#include "tests/sim/fixtures.hpp"

namespace quill {
namespace {

std::uint64_t bits(double x) { return std::bit_cast<std::uint64_t>(x); }

TEST(PossessionSnapshot, UsageIsThePlainWeightOfEachPlayer) {
  // Energies a player can stand at: full (no cut), a hair below, tired, spent, and odd values
  // whose cuts do not round evenly.
  const std::array<double, 7> energies = {100.0, 99.999999, 87.3, 50.0, 33.33, 0.0, 100.0 - 1e-12};
  Rng build = rng_from_seed(21);
  for (int game = 0; game < 40; ++game) {
    const Side away = test::random_side(build, 1), home = test::random_side(build, 101);
    Rng rng = rng_from_seed(static_cast<std::uint64_t>(game));
    SimState s = new_game_state(away, home, false, rng);
    for (TeamState& t : s.teams)
      for (std::size_t i = 0; i < t.energy.size(); ++i) t.energy[i] = energies[(i + game) % energies.size()];
    Sequence q;
    for (std::uint8_t off = 0; off < 2; ++off) {
      q.off = off;
      q.def = other_side(off);
      take_snapshot(s, q);
      const TeamState& o = s.teams[off];
      std::array<double, kSlots> creation;
      for (std::size_t k = 0; k < kSlots; ++k) creation[k] = comp::creation(view_in_slot(o, k));
      const std::array<double, kSlots> usage = usage_weights(o, creation);
      for (std::size_t k = 0; k < kSlots; ++k) {
        EXPECT_EQ(bits(q.creation[k]), bits(creation[k])) << "game " << game << " side " << int(off) << " slot " << k;
        EXPECT_EQ(bits(q.usage[k]), bits(usage[k])) << "game " << game << " side " << int(off) << " slot " << k;
      }
    }
    run_clock(s, 37.5);  // and once more with the energies the clock leaves
    q.off = 0;
    q.def = 1;
    take_snapshot(s, q);
    std::array<double, kSlots> creation;
    for (std::size_t k = 0; k < kSlots; ++k) creation[k] = comp::creation(view_in_slot(s.teams[0], k));
    const std::array<double, kSlots> usage = usage_weights(s.teams[0], creation);
    for (std::size_t k = 0; k < kSlots; ++k) EXPECT_EQ(bits(q.usage[k]), bits(usage[k])) << "game " << game;
  }
}

}  // namespace
}  // namespace quill
