// The staff's seating of a five against the walk stated plainly: every arrangement in the swap
// order, each sum added in slot order, a later one kept only when larger than the kept sum by
// more than 1e-9. On clear bests, seatings of equal worth, sums a hair either side of the
// margin, huge scores, and scores that are infinite or not a number; both as walked afresh and
// through the seatings a thread keeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

#include "engine/sim/setup.hpp"
#include "engine/sim/seating.hpp"
#include "tests/sim/fixtures.hpp"

namespace quill {
namespace {

using Five = std::array<std::size_t, kSlots>;

struct PlainWalk {
  std::array<std::array<double, kSlots>, kSlots> score{};  // by place in the five, then slot
  std::array<std::size_t, kSlots> places{0, 1, 2, 3, 4};    // place seated at each slot
  std::array<std::size_t, kSlots> best{0, 1, 2, 3, 4};
  double best_sum = -std::numeric_limits<double>::infinity();

  void visit(std::size_t k) {
    if (k == kSlots) {
      double sum = score[places[0]][0];
      for (std::size_t slot = 1; slot < kSlots; ++slot) sum += score[places[slot]][slot];
      if (sum > best_sum + 1e-9) best_sum = sum, best = places;
      return;
    }
    for (std::size_t i = k; i < kSlots; ++i) {
      std::swap(places[k], places[i]);
      visit(k + 1);
      std::swap(places[k], places[i]);
    }
  }
};

Five plain_seating(const TeamState& t, const Five& five) {
  PlainWalk w;
  for (std::size_t p = 0; p < kSlots; ++p) {
    const double cut = 0.1 * std::max(0.0, 100.0 - t.energy[five[p]]);
    for (std::size_t slot = 0; slot < kSlots; ++slot) w.score[p][slot] = t.fit[five[p]][slot] - cut;
  }
  w.visit(0);
  Five out{};
  for (std::size_t slot = 0; slot < kSlots; ++slot) out[slot] = five[w.best[slot]];
  return out;
}

// Five different players of the side in a random order.
Five random_five(Rng& rng, std::size_t players) {
  std::vector<std::size_t> all(players);
  for (std::size_t i = 0; i < players; ++i) all[i] = i;
  for (std::size_t p = 0; p < kSlots; ++p)
    std::swap(all[p], all[static_cast<std::size_t>(rng.range(static_cast<std::int32_t>(p),
                                                             static_cast<std::int32_t>(players) - 1))]);
  return Five{all[0], all[1], all[2], all[3], all[4]};
}

double pick(Rng& rng, std::initializer_list<double> values) {
  return values.begin()[rng.range(0, static_cast<std::int32_t>(values.size()) - 1)];
}

TEST(SeatWalk, SeatingIsThePlainWalks) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  // Each remakes the side's fits (by player, then slot) before a seating.
  using Fits = std::function<void(Rng&, std::vector<std::array<double, kSlots>>&)>;
  const auto each = [](auto&& f) {
    return [f](Rng& rng, std::vector<std::array<double, kSlots>>& fit) {
      for (auto& row : fit)
        for (double& v : row) v = f(rng);
    };
  };
  // The first five players each at home at a slot of their own, except that two of them are as
  // good in each other's slots, the exchange worth `gap` more: two seatings far above the rest
  // and about the margin apart, the better one met first or second as the order of the five has it.
  const auto two_close = [](std::vector<double> gaps) {
    return [gaps](Rng& rng, std::vector<std::array<double, kSlots>>& fit) {
      for (auto& row : fit) row.fill(-100.0);
      Five home = random_five(rng, kSlots);  // the slot of each of the first five
      for (std::size_t p = 0; p < kSlots; ++p)
        for (std::size_t slot = 0; slot < kSlots; ++slot)
          fit[p][slot] = 40.0 + 1e-4 * rng.uniform() + (slot == home[p] ? 10.0 : 0.0);
      const std::size_t a = static_cast<std::size_t>(rng.range(0, kSlots - 1));
      const std::size_t b = (a + static_cast<std::size_t>(rng.range(1, kSlots - 1))) % kSlots;
      fit[a][home[b]] = fit[a][home[a]];
      fit[b][home[a]] = fit[b][home[b]] + gaps[static_cast<std::size_t>(rng.range(0, static_cast<std::int32_t>(gaps.size()) - 1))];
    };
  };
  const double tie = 1e-9;
  const struct {
    const char* what;
    Fits fits;
    std::size_t players = 10;  // the fives are drawn from the first this many
  } cases[] = {
      {"clear bests", each([](Rng& rng) { return 30.0 + 40.0 * rng.uniform(); })},
      {"a few values, seatings of equal worth", each([](Rng& rng) { return pick(rng, {45.0, 50.0, 55.0}); })},
      {"every fit the same", each([](Rng&) { return 50.0; })},
      {"two seatings about the margin apart",
       two_close({tie, 0.99999 * tie, 1.00001 * tie, 0.5 * tie, 0.9 * tie, 1.1 * tie, 2.0 * tie, 0.0, -0.5 * tie}),
       kSlots},
      {"huge scores", each([](Rng& rng) { return pick(rng, {1e299, -1e299, 2e299, 1e299 + 1e284, 0.0}); })},
      {"scores past the finite bound", each([](Rng& rng) { return pick(rng, {1e300, 3e300, -2e300, 1.0}); })},
      {"infinite scores", each([](Rng& rng) { return pick(rng, {kInf, -kInf, 50.0, 60.0}); })},
      {"scores not a number",
       each([](Rng& rng) { return pick(rng, {std::numeric_limits<double>::quiet_NaN(), 50.0, 60.0, 55.0}); })},
  };
  Rng rng = rng_from_seed(4242);
  const Side side = test::average_side(1);
  for (const auto& c : cases) {
    TeamState t = build_side(side);
    t.fits_id = 0;  // fits made by hand: the kept seatings check them every time
    for (int trial = 0; trial < 300; ++trial) {
      if (trial % 5 == 0) c.fits(rng, t.fit);
      for (double& e : t.energy) e = rng.range(0, 2) == 0 ? 100.0 : 60.0 + 40.0 * rng.uniform();
      const Five five = random_five(rng, c.players);
      const Five plain = plain_seating(t, five);
      ASSERT_EQ(walked_seating(t, five), plain) << c.what << ", trial " << trial;
      ASSERT_EQ(kept_seating(t, 0, five), plain) << c.what << ", trial " << trial << ", kept";
    }
  }
}

}  // namespace
}  // namespace quill
