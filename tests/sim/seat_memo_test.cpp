// What a thread keeps between dead balls and between games answers exactly as working it out
// afresh would. Seatings: for fives that repeat (kept) and fives seen once (walked), with clear
// bests, with seatings of equal worth that the order of the five decides, and with fits that
// change under a kept five. A side's fixed tables: for the same side, a copy, and a side changed
// in place.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <thread>
#include <vector>

#include "engine/sim/setup.hpp"
#include "engine/sim/seating.hpp"
#include "tests/sim/fixtures.hpp"

namespace quill {
namespace {

using Five = std::array<std::size_t, kSlots>;

// Ten players rated 50 throughout and of one height: every seating of a five is worth the same.
Side flat_side() {
  Side s = test::average_side(1);
  for (Player& p : s.players) {
    p.ratings.fill(50.0);
    p.height = 78;
  }
  return s;
}

// A random side whose last player is a copy of its first: a five with both has pairs of equal
// seatings.
Side twin_side(Rng& rng) {
  Side s = test::random_side(rng, 1);
  Player twin = s.players.front();
  twin.id = s.players.back().id;
  s.players.back() = twin;
  return s;
}

// A few fives from the side, in random orders, so that most repeat.
std::vector<Five> some_fives(Rng& rng, std::size_t players, std::size_t count) {
  std::vector<Five> out;
  for (std::size_t k = 0; k < count; ++k) {
    std::vector<std::size_t> all(players);
    for (std::size_t i = 0; i < players; ++i) all[i] = i;
    Five five{};
    for (std::size_t p = 0; p < kSlots; ++p) {
      const std::size_t at = static_cast<std::size_t>(rng.range(static_cast<std::int64_t>(p),
                                                                 static_cast<std::int64_t>(players) - 1));
      std::swap(all[p], all[at]);
      five[p] = all[p];
    }
    out.push_back(five);
  }
  return out;
}

// Seats random fives from a handful (or from `count`), in random orders and at random
// energies, both ways.
void expect_kept_matches_walk(TeamState& t, Rng& rng, int calls, const char* what, std::size_t count = 6) {
  const std::vector<Five> fives = some_fives(rng, t.energy.size(), count);
  for (int c = 0; c < calls; ++c) {
    Five five = fives[static_cast<std::size_t>(rng.range(0, static_cast<std::int64_t>(fives.size()) - 1))];
    for (std::size_t p = kSlots; p-- > 1;)
      std::swap(five[p], five[static_cast<std::size_t>(rng.range(0, static_cast<std::int64_t>(p)))]);
    for (double& e : t.energy) {
      const std::int64_t kind = rng.range(0, 3);
      e = kind == 0 ? 100.0 : (kind == 1 ? 100.0 * rng.uniform() : 40.0 + 60.0 * rng.uniform());
    }
    const std::uint8_t side = static_cast<std::uint8_t>(c % 2);
    ASSERT_EQ(kept_seating(t, side, five), walked_seating(t, five)) << what << ", call " << c;
  }
}

TEST(SeatMemo, KeptSeatingsAreTheWalksSeatings) {
  Rng rng = rng_from_seed(91);
  const Side average = test::average_side(1);
  const Side random = test::random_side(rng, 1);
  const Side twins = twin_side(rng);
  const Side flat = flat_side();
  const struct {
    const Side* side;
    const char* what;
  } cases[] = {
      {&average, "starters and backups of equal shape"},
      {&random, "clear bests"},
      {&twins, "a player and his copy"},
      {&flat, "every seating equal"},
  };
  for (const auto& c : cases) {
    TeamState t = build_side(*c.side);
    expect_kept_matches_walk(t, rng, 1500, c.what);
  }
}

// More fives than the thread keeps places for, met again and again: each keeps or loses its
// place as others come, and what is kept still answers as the walk does.
TEST(SeatMemo, KeptSeatingsHoldWhenFivesOutnumberThePlaces) {
  Rng rng = rng_from_seed(23);
  Side wide = test::random_side(rng, 1);
  const Side more = test::random_side(rng, 101);
  for (std::size_t i = 0; i < 6; ++i) {
    wide.players.push_back(more.players[i]);
    wide.minutes.push_back(more.minutes[i]);
  }
  Side twins = twin_side(rng);
  const struct {
    const Side* side;
    std::size_t fives;
    const char* what;
  } cases[] = {
      {&wide, 400, "sixteen players, four hundred fives"},
      {&wide, 40, "sixteen players, forty fives"},
      {&twins, 200, "a player and his copy, two hundred fives"},
  };
  for (const auto& c : cases) {
    TeamState t = build_side(*c.side);
    expect_kept_matches_walk(t, rng, 6000, c.what, c.fives);
  }
}

// The order of a five decides between seatings of equal worth, so a kept five met again in
// another order can seat its players otherwise, as the walk does.
TEST(SeatMemo, OrderOfTheFiveDecidesBetweenEqualSeatings) {
  const Side average = test::average_side(1);
  TeamState t = build_side(average);
  // Both point guards (0 and 5) on the floor: either may take slot 0.
  const Five one{0, 5, 2, 3, 4}, other{5, 0, 2, 3, 4};
  EXPECT_NE(walked_seating(t, one), walked_seating(t, other));
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(kept_seating(t, 0, one), walked_seating(t, one));
    EXPECT_EQ(kept_seating(t, 0, other), walked_seating(t, other));
  }
}

// Seatings kept for one side's players do not answer for other players under the same indices:
// a new game's side, or a side made by hand whose fits are then changed.
TEST(SeatMemo, OtherFitsUnderTheSameFiveAreWalkedAgain) {
  Rng rng = rng_from_seed(17);
  const Side first = test::random_side(rng, 1);
  const Side second = test::random_side(rng, 1);
  const Five five{0, 1, 2, 3, 4};
  TeamState a = build_side(first);
  TeamState b = build_side(second);
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(kept_seating(a, 0, five), walked_seating(a, five));
    EXPECT_EQ(kept_seating(b, 0, five), walked_seating(b, five));
  }
  TeamState by_hand = build_side(first);
  by_hand.fits_id = 0;
  EXPECT_EQ(kept_seating(by_hand, 1, five), walked_seating(by_hand, five));
  // The player seated at slot 0 now fits slot 4 far better: he is seated elsewhere.
  const Five before = walked_seating(by_hand, five);
  by_hand.fit[before[0]][4] += 40.0;
  EXPECT_NE(walked_seating(by_hand, five), before);
  EXPECT_EQ(kept_seating(by_hand, 1, five), walked_seating(by_hand, five));
}

// A side's fixed tables (fits, overalls, height weights, drain rates), as a thread keeps them
// between games, against the same made on a fresh thread, which keeps nothing.
void expect_fresh_tables(const Side& side, const char* what) {
  const TeamState kept = build_side(side);
  TeamState fresh;
  std::thread([&] { fresh = build_side(side); }).join();
  EXPECT_EQ(kept.fit, fresh.fit) << what;
  EXPECT_EQ(kept.overall, fresh.overall) << what;
  EXPECT_EQ(kept.rebound_weight, fresh.rebound_weight) << what;
  EXPECT_EQ(kept.drain, fresh.drain) << what;
}

TEST(SideTables, KeptTablesAreTheSideAsItIsNow) {
  Rng rng = rng_from_seed(23);
  Side side = test::random_side(rng, 1);
  expect_fresh_tables(side, "first setup");
  expect_fresh_tables(side, "the same side again");
  const Side copy = side;
  expect_fresh_tables(copy, "a copy elsewhere");
  side.players[3].ratings[rating::stamina] += 7.0;
  expect_fresh_tables(side, "a rating changed in place");
  side.players[3].height += 2;
  expect_fresh_tables(side, "a height changed in place");
  side.players[0].listed = side.players[0].listed == Position::C ? Position::PG : Position::C;
  expect_fresh_tables(side, "a listed position changed in place");
  side.players.pop_back();
  side.minutes.pop_back();
  expect_fresh_tables(side, "a player fewer");
  for (int k = 0; k < 6; ++k) (void)build_side(test::random_side(rng, 100 + 20 * k));
  expect_fresh_tables(side, "after other sides");
}

}  // namespace
}  // namespace quill
