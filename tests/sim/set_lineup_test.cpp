// A side's slot table and bench list follow every lineup put on the floor: one player in for
// another, several at once, the whole five, players only changing slots, and the same five again.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "engine/rng.hpp"
#include "engine/sim/setup.hpp"
#include "tests/sim/fixtures.hpp"

namespace quill {
namespace {

using Five = std::array<std::size_t, kSlots>;

void expect_in_step(const TeamState& t, const char* what, int step) {
  std::vector<std::size_t> off_floor;
  for (std::size_t i = 0; i < t.slot_of.size(); ++i) {
    const auto at = std::find(t.lineup.begin(), t.lineup.end(), i);
    const std::size_t slot = at == t.lineup.end() ? kNotOnFloor : static_cast<std::size_t>(at - t.lineup.begin());
    ASSERT_EQ(t.slot_of[i], slot) << what << ", step " << step << ", player " << i;
    if (slot == kNotOnFloor) off_floor.push_back(i);
  }
  std::vector<std::size_t> bench = t.bench;
  std::sort(bench.begin(), bench.end());
  ASSERT_EQ(bench, off_floor) << what << ", step " << step;
}

TEST(SetLineup, SlotsAndBenchFollowEveryLineup) {
  Rng rng = rng_from_seed(77);
  // Thirteen players: three more copied from the first, under ids of their own.
  Side wide = test::random_side(rng, 1);
  for (std::int64_t id = 50; id < 53; ++id) {
    Player extra = wide.players[static_cast<std::size_t>(id - 50)];
    extra.id = id;
    wide.players.push_back(extra);
    wide.minutes.push_back(0);
  }
  const Side plain = test::random_side(rng, 201);
  const struct {
    const Side* side;
    std::size_t changes;  // players brought on at most in one change
    const char* what;
  } cases[] = {
      {&plain, 1, "one in for one out"},
      {&plain, 3, "up to three at once"},
      {&plain, 5, "up to the whole five"},
      {&wide, 5, "thirteen players"},
  };
  for (const auto& c : cases) {
    TeamState t = build_side(*c.side);
    const std::size_t n = t.slot_of.size();
    for (int step = 0; step < 400; ++step) {
      Five next = t.lineup;
      const auto changes = rng.range(0, static_cast<std::int32_t>(c.changes));
      for (std::int32_t k = 0; k < changes; ++k) {
        const std::size_t slot = static_cast<std::size_t>(rng.range(0, kSlots - 1));
        const std::size_t in = static_cast<std::size_t>(rng.range(0, static_cast<std::int32_t>(n) - 1));
        if (std::find(next.begin(), next.end(), in) == next.end()) next[slot] = in;
      }
      // Now and then the five also change slots among themselves.
      if (rng.range(0, 3) == 0) std::swap(next[0], next[static_cast<std::size_t>(rng.range(1, kSlots - 1))]);
      set_lineup(t, next);
      ASSERT_EQ(t.lineup, next);
      expect_in_step(t, c.what, step);
    }
  }
}

}  // namespace
}  // namespace quill
