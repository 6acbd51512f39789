/*
 * Checks single-elimination brackets: the order of seeds on the lines, the games to create next,
 * and the round a slot belongs to. build_bracket is given the seeds, the games so far and the
 * round days, and answers with new games, a wait for results, or a champion. The tests feed its
 * games back as results, winner first, matched by slot number. play_out repeats that exchange to
 * the end, so whole brackets can be checked for slots, days and hosts.
 */
#include "engine/league/bracket.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "common/panic.hpp"

namespace quill {
namespace {

// Seed s (from 1) is program 100 + s.
std::vector<std::int64_t> seeds_of(std::size_t n) {
  std::vector<std::int64_t> s;
  for (std::size_t i = 1; i <= n; ++i) s.push_back(100 + static_cast<std::int64_t>(i));
  return s;
}

// Matches seeds_of, so seed(s) is the entry at index s - 1. The offset makes a seed number
// returned in place of a program id fail the comparison.
std::int64_t seed(std::int64_t s) { return 100 + s; }

// Neighbours in the order meet in round one. Doubling follows each seed s with size + 1 - s, so
// {1, 2} becomes {1, 4, 2, 3}. The 16-line order differs: it puts 5 v 12 before 4 v 13 and ends
// with 2 v 15.
TEST(BracketOrder, StandardLineOrders) {
  struct Case {
    std::size_t size;
    std::vector<std::size_t> want;
  } cases[] = {
      {1, {1}},
      {2, {1, 2}},
      {4, {1, 4, 2, 3}},
      {8, {1, 8, 4, 5, 2, 7, 3, 6}},
      {16, {1, 16, 8, 9, 5, 12, 4, 13, 6, 11, 3, 14, 7, 10, 2, 15}},
      // 32 doubles from [1], not from the fixed 16-line order.
      {32, {1,  32, 16, 17, 8, 25, 9,  24, 4, 29, 13, 20, 5, 28, 12, 21,
            2,  31, 15, 18, 7, 26, 10, 23, 3, 30, 14, 19, 6, 27, 11, 22}},
  };
  for (const auto& c : cases) EXPECT_EQ(bracket_line_order(c.size), c.want) << c.size;
}

TEST(BracketOrder, EveryDoubledOrderPairsSeedsSummingToSizePlusOne) {
  for (std::size_t size : {2u, 4u, 8u, 32u, 64u, 128u, 256u, 512u}) {
    const auto order = bracket_line_order(size);
    ASSERT_EQ(order.size(), size);
    for (std::size_t i = 0; i < size; i += 2) EXPECT_EQ(order[i] + order[i + 1], size + 1) << size;
    // The pair sums alone would also pass if a pair appeared twice; sorting shows that each seed
    // from 1 to size occurs exactly once.
    std::vector<std::size_t> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    for (std::size_t i = 0; i < size; ++i) EXPECT_EQ(sorted[i], i + 1);
  }
}

TEST(Bracket, FewerThanTwoTeamsIsACallerError) {
  const std::vector<std::int64_t> one{7};
  try {
    (void)build_bracket(one, {}, {});
    FAIL() << "no panic";
  } catch (const Panic& p) {
    EXPECT_STREQ(p.what(), "a bracket needs two teams");
  }
  EXPECT_THROW((void)build_bracket({}, {}, {}), Panic);
}

TEST(Bracket, SixteenTeamsFirstRound) {
  const auto s = seeds_of(16);
  // One day per round, so all eight opening games fall on day 3.
  const std::vector<std::int32_t> days{3, 5, 9, 11};
  const auto step = build_bracket(s, {}, days);
  ASSERT_EQ(step.state, BracketState::NextGames);
  const std::pair<int, int> want[] = {{1, 16}, {8, 9}, {5, 12}, {4, 13}, {6, 11}, {3, 14}, {7, 10}, {2, 15}};
  ASSERT_EQ(step.games.size(), 8u);
  for (std::size_t k = 0; k < 8; ++k)
    EXPECT_EQ(step.games[k], (NextGame{seed(want[k].first), seed(want[k].second), 3, static_cast<std::uint16_t>(k + 1)}));
}

TEST(Bracket, ThreeTeamsGiveTheTopSeedABye) {
  const auto s = seeds_of(3);
  const std::vector<std::int32_t> days{0, 2};
  // Three teams fill four lines in the order 1, 4, 2, 3. Seed 4 is absent, so slot 1 yields no
  // game and seed 1 goes straight to the final in slot 3.
  auto step = build_bracket(s, {}, days);
  ASSERT_EQ(step.state, BracketState::NextGames);
  ASSERT_EQ(step.games, (std::vector<NextGame>{{seed(2), seed(3), 0, 2}}));

  // A result is winner, loser, slot: here seed 3 beat seed 2.
  std::vector<BracketGame> played{{seed(3), seed(2), 2}};
  step = build_bracket(s, played, days);
  ASSERT_EQ(step.games, (std::vector<NextGame>{{seed(1), seed(3), 2, 3}}));
}

// Five teams in eight lines: 4 v 5 (game 2) in round one, and 2 v 3 (game 6) already in
// round two because both came through byes.
TEST(Bracket, FiveTeamsSlotsAcrossRounds) {
  const auto s = seeds_of(5);
  const std::vector<std::int32_t> days{0, 1, 2};
  auto step = build_bracket(s, {}, days);
  ASSERT_EQ(step.state, BracketState::NextGames);
  // The lines run 1, 8, 4, 5, 2, 7, 3, 6. Slots 1, 3 and 4 are byes, slot 2 is 4 v 5, slots 5 and
  // 6 form round two, and slot 7 is the final.
  EXPECT_EQ(step.games, (std::vector<NextGame>{{seed(4), seed(5), 0, 2}, {seed(2), seed(3), 1, 6}}));

  // The lower seed's upset still leaves seed 1 as the home side.
  std::vector<BracketGame> played{{seed(5), seed(4), 2}, {std::nullopt, std::nullopt, 6}};
  // Slot 6 is already recorded without a winner, so it must not be returned again; only slot 5 is
  // new.
  step = build_bracket(s, played, days);
  EXPECT_EQ(step.games, (std::vector<NextGame>{{seed(1), seed(5), 1, 5}}));

  played[1] = {seed(3), seed(2), 6};
  played.push_back({std::nullopt, std::nullopt, 5});
  step = build_bracket(s, played, days);
  // Slot 6 is decided but slot 5 is not, and the final needs both winners, so there is nothing to
  // create yet.
  EXPECT_EQ(step.state, BracketState::InProgress);
  EXPECT_TRUE(step.games.empty());

  // The result replaces the unscored entry for slot 5, so the slot stays in the list once.
  played.back() = {seed(5), seed(1), 5};
  step = build_bracket(s, played, days);
  EXPECT_EQ(step.games, (std::vector<NextGame>{{seed(3), seed(5), 2, 7}}));

  played.push_back({seed(3), seed(5), 7});
  step = build_bracket(s, played, days);
  EXPECT_EQ(step.state, BracketState::Champion);
  EXPECT_EQ(step.champion, seed(3));
}

TEST(Bracket, FourTeamsPlayToAChampion) {
  const auto s = seeds_of(4);
  const std::vector<std::int32_t> days{0, 2};
  std::vector<BracketGame> played{{seed(1), seed(4), 1}, {seed(3), seed(2), 2}};
  auto step = build_bracket(s, played, days);
  ASSERT_EQ(step.games, (std::vector<NextGame>{{seed(1), seed(3), 2, 3}}));
  // The champion is the recorded winner of the last slot, even when the better seed lost.
  played.push_back({seed(3), seed(1), 3});
  step = build_bracket(s, played, days);
  EXPECT_EQ(step.state, BracketState::Champion);
  EXPECT_EQ(step.champion, seed(3));
}

// calls includes the last call, the one that reports the champion, so a bracket of six rounds
// takes seven.
struct PlayedOut {
  std::vector<NextGame> games;  // in the order they were created
  std::int64_t champion = 0;
  int calls = 0;
};

// Plays every returned game at once, the better seed winning, until a champion comes out.
PlayedOut play_out(std::size_t n, const std::vector<std::int32_t>& days) {
  const auto s = seeds_of(n);
  std::vector<BracketGame> played;
  PlayedOut out;
  for (;;) {
    const auto step = build_bracket(s, played, days);
    ++out.calls;
    if (step.state == BracketState::Champion) {
      out.champion = step.champion;
      return out;
    }
    EXPECT_EQ(step.state, BracketState::NextGames);
    // Stops on an unexpected state or after 20 calls, so a bracket that never finishes fails the
    // test instead of looping forever. The champion then stays 0.
    if (step.state != BracketState::NextGames || out.calls > 20) return out;
    for (const auto& g : step.games) {
      played.push_back({g.high, g.low, g.slot});
      out.games.push_back(g);
    }
  }
}

// Slots run 1..P/2 in round one, the next P/4 in round two and so on; the final is P - 1.
TEST(Bracket, FullBracketSlotsByRound) {
  // Lines are the team count rounded up to a power of two, and n teams play n - 1 games: 68 teams
  // use 128 lines but only 67 games.
  struct Case {
    std::size_t teams;
    std::size_t lines;
    std::size_t games;
  } cases[] = {{2, 2, 1}, {5, 8, 4}, {16, 16, 15}, {64, 64, 63}, {68, 128, 67}};
  const std::vector<std::int32_t> days{0, 1, 2, 3, 4, 5, 6, 7};
  for (const auto& c : cases) {
    const auto s = seeds_of(c.teams);
    const auto place = [&](std::int64_t id) { return std::find(s.begin(), s.end(), id) - s.begin(); };
    const auto out = play_out(c.teams, days);
    EXPECT_EQ(out.champion, seed(1)) << c.teams;
    ASSERT_EQ(out.games.size(), c.games) << c.teams;
    std::set<std::uint16_t> slots;
    for (const auto& g : out.games) {
      EXPECT_TRUE(slots.insert(g.slot).second) << "slot twice: " << g.slot;
      // The round of a slot, from its number.
      std::size_t round = 0, first = 1, width = c.lines / 2;
      // With 16 lines and slot 13, first goes 1, 9, 13 while width goes 8, 4, 2, which gives round
      // 2.
      while (g.slot >= first + width) {
        first += width;
        width /= 2;
        ++round;
      }
      EXPECT_EQ(g.day, days[round]) << c.teams << " slot " << g.slot;
      EXPECT_LT(place(g.high), place(g.low)) << "the better seed hosts";
    }
    // Byes leave gaps in the numbering, so the final keeps slot 127 with 68 teams although only 67
    // games are played.
    EXPECT_EQ(*slots.rbegin(), c.lines - 1) << c.teams;
  }
}

// 64 teams: round r's games are exactly slots 1-32, 33-48, 49-56, 57-60, 61-62, 63.
TEST(Bracket, SixtyFourTeamRounds) {
  const auto out = play_out(64, {0, 2, 7, 9, 11, 13});
  ASSERT_EQ(out.calls, 7);
  // Round r covers the slots from bounds[r] up to but not including bounds[r + 1].
  const std::size_t bounds[] = {1, 33, 49, 57, 61, 63, 64};
  for (std::size_t r = 0; r < 6; ++r) {
    std::vector<std::uint16_t> got;
    for (const auto& g : out.games)
      if (g.slot >= bounds[r] && g.slot < bounds[r + 1]) got.push_back(g.slot);
    EXPECT_EQ(got.size(), bounds[r + 1] - bounds[r]) << r;
  }
}

// 68 seeds in 128 lines: only 61-68 meet in round one, every other seed waits on a bye, and
// round-two games between two bye winners are ready at once.
TEST(Bracket, SixtyEightTeamsFirstCall) {
  const auto s = seeds_of(68);
  const auto step = build_bracket(s, {}, std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, 6});
  std::set<std::pair<std::int64_t, std::int64_t>> first;
  std::size_t second = 0;
  for (const auto& g : step.games) {
    if (g.slot <= 64) first.insert({g.high, g.low});
    else if (g.slot <= 96) ++second;
  }
  EXPECT_EQ(first, (std::set<std::pair<std::int64_t, std::int64_t>>{
                       {seed(61), seed(68)}, {seed(62), seed(67)}, {seed(63), seed(66)}, {seed(64), seed(65)}}));
  // Round two has 32 games, and four of them wait for a round-one winner, which leaves 28. With
  // the four opening games the first call returns 32.
  EXPECT_EQ(second, 28u);
  EXPECT_EQ(step.games.size(), 32u);
}

// A conference of 300 needs 511 games: slot numbers beyond one byte, and rounds beyond the
// day list continue one day apart after its last day.
TEST(Bracket, LargeConferenceBracketNeedsWideSlotsAndDays) {
  // 300 teams fill 512 lines and play nine rounds. Round one is on day 0, round two on day 2, and
  // the other seven follow on days 3 to 9.
  const auto out = play_out(300, {0, 2});
  EXPECT_EQ(out.champion, seed(1));
  ASSERT_EQ(out.games.size(), 299u);
  std::set<std::uint16_t> slots;
  for (const auto& g : out.games) slots.insert(g.slot);
  EXPECT_EQ(slots.size(), 299u);
  EXPECT_EQ(*slots.rbegin(), 511);
  std::set<std::int32_t> days;
  for (const auto& g : out.games) days.insert(g.day);
  EXPECT_EQ(days, (std::set<std::int32_t>{0, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(Bracket, NoDayListCountsRoundsFromZero) {
  // Without a day list the round index itself serves as the day, so three rounds give 0, 1 and 2.
  const auto out = play_out(8, {});
  std::set<std::int32_t> days;
  for (const auto& g : out.games) days.insert(g.day);
  EXPECT_EQ(days, (std::set<std::int32_t>{0, 1, 2}));
}

TEST(Bracket, UnscoredGameIsInProgress) {
  const auto s = seeds_of(2);
  // With two teams slot 1 is the final. It exists but has no winner, so it is neither offered
  // again nor taken as decided.
  const std::vector<BracketGame> played{{std::nullopt, std::nullopt, 1}};
  const auto step = build_bracket(s, played, std::vector<std::int32_t>{0});
  EXPECT_EQ(step.state, BracketState::InProgress);
  EXPECT_TRUE(step.games.empty());
}

TEST(BracketRound, SlotsFallInRoundsByBracketSize) {
  struct Case {
    std::size_t size;
    std::uint32_t slot;
    std::uint32_t round;
  };
  // Sixteen lines split into slots 1-8, 9-12, 13-14 and 15. A size of 10 counts as 16, slot 0
  // falls in the first round, slots past the final in the last, and sizes below two give round 0.
  const Case cases[] = {
      {16, 1, 0}, {16, 8, 0}, {16, 9, 1}, {16, 12, 1}, {16, 13, 2}, {16, 14, 2}, {16, 15, 3},  // a region
      {4, 1, 0},  {4, 2, 0},  {4, 3, 1},                                                       // the semifinals
      {2, 1, 0},                                                                              // a play-in
      {10, 8, 0}, {10, 9, 1}, {10, 13, 2}, {10, 15, 3},                                        // byes: P = 16
      {16, 0, 0}, {16, 16, 3}, {16, 400, 3},                                                   // outside the slots
      {1, 1, 0},  {0, 5, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(bracket_round(c.size, c.slot), c.round) << "size " << c.size << " slot " << c.slot;
}

TEST(BracketRound, WideBracketRoundsMatchTheDaysPlayed) {
  // Slots above 255 must not wrap: every game of a 300-team bracket sits in the round of its day.
  const auto out = play_out(300, {0, 2});
  for (const auto& g : out.games) {
    // Undoes the day list {0, 2}: day 0 is round 0 and any later day d is round d - 1. Slot 257
    // opens round 1; cut to one byte it would become 1 and land in round 0.
    const std::uint32_t round_of_day = g.day == 0 ? 0 : static_cast<std::uint32_t>(g.day - 1);
    EXPECT_EQ(bracket_round(300, g.slot), round_of_day) << "slot " << g.slot;
  }
}

}  // namespace
}  // namespace quill
