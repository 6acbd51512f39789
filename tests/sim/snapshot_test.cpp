// A sequence's snapshot and what is kept with it: the threats and their mean, and the
// fives that a rebound or free throws of the same sequence take over instead of taking them
// again. Each kept value must be the very bits of the value worked out afresh.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "engine/sim/clock.hpp"
#include "engine/sim/rebounds.hpp"
#include "engine/sim/sequence.hpp"
#include "engine/sim/setup.hpp"
#include "tests/sim/fixtures.hpp"

namespace quill {
namespace {

std::uint64_t bits(double x) { return std::bit_cast<std::uint64_t>(x); }

// The threats of one sequence after another, the same Sequence taking each new snapshot: each
// set is the one of the ratings as they then stand, never the one kept from before.
TEST(SequenceSnapshot, ThreatsAreThoseOfTheLatestSnapshot) {
  Rng build = rng_from_seed(11);
  for (int game = 0; game < 20; ++game) {
    const Side away = test::random_side(build, 1), home = test::random_side(build, 101);
    Rng rng = rng_from_seed(static_cast<std::uint64_t>(game));
    SimState s = new_game_state(away, home, false, rng);
    Sequence q;
    for (int step = 0; step < 12; ++step) {
      q.off = static_cast<std::uint8_t>(step % 2);
      q.def = other_side(q.off);
      run_clock(s, 5.0 + step);
      take_snapshot(s, q);
      if (step % 3 == 0) (void)spacing(q, 0);  // some read before the check, some by it
      const TeamState& o = s.teams[q.off];
      double all = 0.0;
      for (std::size_t k = 0; k < kSlots; ++k) {
        const double plain = comp::threat(view_in_slot(o, k));
        all += plain;
        EXPECT_EQ(bits(threats(q)[k]), bits(plain)) << "game " << game << " step " << step << " slot " << k;
      }
      EXPECT_EQ(bits(team_spacing(q)), bits(all / 5.0));
    }
  }
}

// A rebound (alone or after free throws) given the sequence's snapshot plays exactly as one that
// takes the fives afresh: the same rebounder, plays, draws and transition.
TEST(SequenceSnapshot, ReboundFromTheSnapshotIsTheFreshOne) {
  struct Case {
    const char* name;
    bool free_throws;  // through a trip to the line, else a missed field goal
    bool free_throw;   // the rebound's flag
  } cases[] = {{"missed field goal", false, false}, {"missed free throw", false, true}, {"after free throws", true, true}};
  Rng build = rng_from_seed(12);
  for (const Case& c : cases) {
    for (std::uint64_t seed = 0; seed < 60; ++seed) {
      const Side away = test::random_side(build, 1), home = test::random_side(build, 101);
      Rng rng_kept = rng_from_seed(seed), rng_fresh = rng_from_seed(seed);
      SimState kept = new_game_state(away, home, false, rng_kept);
      SimState fresh = new_game_state(away, home, false, rng_fresh);
      const double t = 30.0 + static_cast<double>(seed);
      run_clock(kept, t);
      run_clock(fresh, t);
      Sequence q;
      take_snapshot(kept, q);
      if (c.free_throws) {
        const Outcome a = free_throws(kept, 0, seed % kSlots, 2, false, &q);
        const Outcome b = free_throws(fresh, 0, seed % kSlots, 2, false);
        EXPECT_EQ(a.next, b.next) << c.name << " " << seed;
        EXPECT_EQ(a.rebounder, b.rebounder) << c.name << " " << seed;
      } else {
        const Rebound a = rebound(kept, 0, c.free_throw, &q);
        const Rebound b = rebound(fresh, 0, c.free_throw);
        EXPECT_EQ(a.offensive, b.offensive) << c.name << " " << seed;
        EXPECT_EQ(a.slot, b.slot) << c.name << " " << seed;
      }
      EXPECT_EQ(rng_kept, rng_fresh) << c.name << " " << seed;
      EXPECT_EQ(kept.transition, fresh.transition) << c.name << " " << seed;
      ASSERT_EQ(kept.plays.size(), fresh.plays.size()) << c.name << " " << seed;
      for (std::size_t i = 0; i < kept.plays.size(); ++i) {
        EXPECT_EQ(kept.plays[i].player, fresh.plays[i].player);
        EXPECT_EQ(kept.plays[i].offensive, fresh.plays[i].offensive);
        EXPECT_EQ(kept.plays[i].made, fresh.plays[i].made);
      }
    }
  }
}

}  // namespace
}  // namespace quill
