// The staff's rotation card and game plan for a roster.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <string>
#include <vector>

#include "common/panic.hpp"
#include "engine/rng.hpp"
#include "engine/sim/rotation.hpp"
#include "engine/sim/staff_strategy.hpp"

namespace quill {
namespace {

// Heights inside each position's band, so that a player's figure at his listed position is
// exactly his (uniform) rating.
constexpr std::array<std::int32_t, 5> kBandHeight = {74, 76, 78, 80, 82};

Player uniform_player(std::int64_t id, Position listed, double v) {
  Player p;
  p.id = id;
  p.listed = listed;
  p.height = kBandHeight[position_index(listed)];
  p.ratings.fill(v);
  return p;
}

// Starters at their own slots with distinct figures (rank: C, SF, PG, SG, PF), the bench
// weaker. Roster order is mixed so that places, slots and ranks all differ.
std::vector<Player> mixed_roster(std::size_t size) {
  std::vector<Player> r = {
      uniform_player(1, Position::C, 56),  uniform_player(2, Position::PG, 50), uniform_player(3, Position::SF, 54),
      uniform_player(4, Position::PF, 46), uniform_player(5, Position::SG, 48),
  };
  // Bench figures in roster order; equal ones must keep roster order.
  const std::array<double, 8> bench = {40, 44, 42, 44, 38, 36, 41, 40};
  for (std::size_t i = 0; r.size() < size; ++i)
    r.push_back(uniform_player(static_cast<std::int64_t>(10 + i), kPositions[i % 5], bench[i % bench.size()]));
  return r;
}

TEST(AutoRotation, MinutesByRosterSize) {
  struct Case {
    std::size_t size;
    std::vector<std::uint8_t> minutes;  // by place in the card's order
  };
  // Slot order PG, SG, SF, PF, C has ranks 3, 4, 2, 5, 1: base 30, 29, 31, 28, 32. The top-up
  // goes PG, SG, SF, PF, C, PG, ... and stops at 40.
  const Case cases[] = {
      {5, {40, 39, 40, 38, 40}},
      {6, {36, 35, 37, 34, 38, 20}},
      {7, {34, 32, 34, 31, 35, 20, 14}},
      {8, {32, 31, 32, 29, 33, 20, 14, 9}},
      {9, {31, 30, 31, 28, 32, 20, 14, 9, 5}},
      {10, {30, 29, 31, 28, 32, 20, 14, 9, 5, 2}},
      {13, {30, 29, 31, 28, 32, 20, 14, 9, 5, 2, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const auto roster = mixed_roster(c.size);
    const Card card = auto_rotation(roster);
    ASSERT_EQ(card.order.size(), c.size) << c.size;
    EXPECT_EQ(card.minutes, c.minutes) << c.size;
    const int total = std::accumulate(card.minutes.begin(), card.minutes.end(), 0);
    EXPECT_EQ(total, c.size == 5 ? 197 : 200) << c.size;
    // The order is a permutation of the roster.
    std::vector<std::size_t> sorted = card.order;
    std::sort(sorted.begin(), sorted.end());
    for (std::size_t i = 0; i < sorted.size(); ++i) EXPECT_EQ(sorted[i], i) << c.size;
  }
}

TEST(AutoRotation, StartersBySlotThenBenchBestFirst) {
  const auto roster = mixed_roster(13);
  const Card card = auto_rotation(roster);
  // Starters PG, SG, SF, PF, C are at places 1, 4, 2, 3, 0. Bench figures by place 5..12:
  // 40, 44, 42, 44, 38, 36, 41, 40: the two 44s and the two 40s keep roster order.
  const std::vector<std::size_t> expected = {1, 4, 2, 3, 0, 6, 8, 7, 11, 5, 12, 9, 10};
  EXPECT_EQ(card.order, expected);
}

TEST(AutoRotation, FiveMinutesAreCappedByRankNotSlot) {
  // Ranks by slot order: PG first ... C last, so 42, 41, 40, 39, 38 before the cap become
  // 40, 40, 40, 39, 38 in slot order.
  std::vector<Player> r = {uniform_player(1, Position::PG, 60), uniform_player(2, Position::SG, 58),
                           uniform_player(3, Position::SF, 56), uniform_player(4, Position::PF, 54),
                           uniform_player(5, Position::C, 52)};
  const Card card = auto_rotation(r);
  EXPECT_EQ(card.order, (std::vector<std::size_t>{0, 1, 2, 3, 4}));
  EXPECT_EQ(card.minutes, (std::vector<std::uint8_t>{40, 40, 40, 39, 38}));
}

TEST(AutoRotation, EqualStarterFiguresPutTheEarlierSlotFirst) {
  std::vector<Player> r;
  for (std::size_t k = 0; k < 5; ++k) r.push_back(uniform_player(static_cast<std::int64_t>(k + 1), kPositions[k], 50));
  for (std::size_t k = 0; k < 5; ++k) r.push_back(uniform_player(static_cast<std::int64_t>(k + 6), kPositions[k], 40));
  const Card card = auto_rotation(r);
  EXPECT_EQ(card.minutes, (std::vector<std::uint8_t>{32, 31, 30, 29, 28, 20, 14, 9, 5, 2}));
}

TEST(AutoRotation, TiesInTheLineupSearch) {
  struct Case {
    const char* name;
    std::vector<Player> roster;
    std::vector<std::size_t> order;
  };
  // Two identical point guards: the later one's entry at PG is made first and an equal total
  // never replaces it.
  std::vector<Player> twins = {uniform_player(1, Position::PG, 55), uniform_player(2, Position::PG, 55),
                               uniform_player(3, Position::SG, 55), uniform_player(4, Position::SF, 55),
                               uniform_player(5, Position::PF, 55), uniform_player(6, Position::C, 55)};
  // A listed forward and a listed centre with the same figure at C: the centre's listed bonus
  // gives him the slot. Player 5 is clearly the best at PF.
  Player forward = uniform_player(5, Position::PF, 51);
  forward.height = 81;  // inside both the PF and the C band
  Player centre = uniform_player(6, Position::C, 50);
  centre.height = 81;
  std::vector<Player> bigs = {uniform_player(1, Position::PG, 55), uniform_player(2, Position::SG, 55),
                              uniform_player(3, Position::SF, 55), forward, centre,
                              uniform_player(4, Position::PF, 56)};
  // Two identical point guards who both start: PG and SG give equal totals either way; the
  // entry made first (the earlier player at PG, from the smaller slot set) stays.
  std::vector<Player> guards = {uniform_player(1, Position::PG, 55), uniform_player(2, Position::PG, 55),
                                uniform_player(3, Position::SF, 55), uniform_player(4, Position::PF, 55),
                                uniform_player(5, Position::C, 55)};
  const Case cases[] = {
      {"identical point guards", twins, {1, 2, 3, 4, 5, 0}},
      {"identical guards both starting", guards, {0, 1, 2, 3, 4}},
      {"listed centre", bigs, {0, 1, 2, 5, 4, 3}},
  };
  for (const Case& c : cases) EXPECT_EQ(auto_rotation(c.roster).order, c.order) << c.name;
  ASSERT_EQ(overall_at_position(forward, Position::C), overall_at_position(centre, Position::C));
}

// The whole search against every assignment of five players to the five slots.
double best_total_by_brute_force(const std::vector<Player>& roster) {
  const std::size_t n = roster.size();
  auto fit = [&](std::size_t m, std::size_t k) {
    return overall_at_position(roster[m], kPositions[k]) + (roster[m].listed == kPositions[k] ? 2.0 : 0.0);
  };
  double best = -1e300;
  std::array<std::size_t, 5> pick{};
  auto go = [&](auto&& self, std::size_t k, std::uint32_t used, double sum) -> void {
    if (k == 5) {
      best = std::max(best, sum);
      return;
    }
    for (std::size_t m = 0; m < n; ++m) {
      if (used & (1u << m)) continue;
      pick[k] = m;
      self(self, k + 1, used | (1u << m), sum + fit(m, k));
    }
  };
  go(go, 0, 0, 0.0);
  return best;
}

TEST(AutoRotation, StartingFiveHasTheGreatestTotalFit) {
  Rng rng = rng_from_seed(mix_key({7, 41}));
  for (int trial = 0; trial < 60; ++trial) {
    const auto n = static_cast<std::size_t>(rng.range(5, 9));
    std::vector<Player> roster;
    for (std::size_t i = 0; i < n; ++i) {
      Player p;
      p.id = static_cast<std::int64_t>(i + 1);
      p.listed = kPositions[static_cast<std::size_t>(rng.range(0, 4))];
      p.height = rng.range(70, 86);
      for (double& v : p.ratings) v = rng.range(25, 75);
      roster.push_back(p);
    }
    const Card card = auto_rotation(roster);
    double total = 0.0;
    for (std::size_t k = 0; k < 5; ++k) {
      const Player& p = roster[card.order[k]];
      total += overall_at_position(p, kPositions[k]) + (p.listed == kPositions[k] ? 2.0 : 0.0);
    }
    EXPECT_NEAR(total, best_total_by_brute_force(roster), 1e-9) << trial;
  }
}

TEST(AutoRotation, FewerThanFivePlayersIsACallerError) {
  const auto five = mixed_roster(5);
  for (std::size_t n = 0; n < 5; ++n) {
    const std::vector<Player> roster(five.begin(), five.begin() + static_cast<long>(n));
    try {
      (void)auto_rotation(roster);
      ADD_FAILURE() << n << " players made a card";
    } catch (const Panic& p) {
      EXPECT_STREQ(p.what(), "need five players") << n;
    }
  }
}

// Eight players of the same ratings on the five figures the staff reads; the first five are
// PG, SG, SF, PF, C.
struct Averages {
  double athleticism = 55, three = 52, interior = 50, perimeter = 50, stamina = 50, big_finishing = 55;
};

std::vector<Player> plan_roster(const Averages& a) {
  std::vector<Player> r;
  for (std::size_t i = 0; i < 8; ++i) {
    Player p = uniform_player(static_cast<std::int64_t>(i + 1), kPositions[i % 5], 50);
    p.ratings[rating::athleticism] = a.athleticism;
    p.ratings[rating::three] = a.three;
    p.ratings[rating::interior_d] = a.interior;
    p.ratings[rating::perimeter_d] = a.perimeter;
    p.ratings[rating::stamina] = a.stamina;
    p.ratings[rating::finishing] = (p.listed == Position::PF || p.listed == Position::C) ? a.big_finishing : 40;
    r.push_back(p);
  }
  return r;
}

std::vector<std::size_t> identity(std::size_t n) {
  std::vector<std::size_t> v(n);
  std::iota(v.begin(), v.end(), 0);
  return v;
}

TEST(StaffStrategy, Thresholds) {
  struct Case {
    const char* name;
    Averages a;
    Tempo tempo;
    Focus focus;
    Defense defense;
  };
  const Case cases[] = {
      {"athleticism 61.5 is fast", {61.5, 52, 50, 50, 50, 55}, Tempo::Fast, Focus::Balanced, Defense::Man},
      {"just below 61.5 is normal", {61.49, 52, 50, 50, 50, 55}, Tempo::Normal, Focus::Balanced, Defense::Man},
      {"athleticism 51.5 is normal", {51.5, 52, 50, 50, 50, 55}, Tempo::Normal, Focus::Balanced, Defense::Man},
      {"just below 51.5 is slow", {51.49, 52, 50, 50, 50, 55}, Tempo::Slow, Focus::Balanced, Defense::Man},
      {"three 56 above bigs less 4", {55, 56, 50, 50, 50, 59.5}, Tempo::Normal, Focus::Perimeter, Defense::Man},
      {"three 56 equal to bigs less 4", {55, 56, 50, 50, 50, 60}, Tempo::Normal, Focus::Balanced, Defense::Man},
      {"three 58 against a 64 finisher", {55, 58, 50, 50, 50, 64}, Tempo::Normal, Focus::Balanced, Defense::Man},
      {"inside: big 62, three 49.9", {55, 49.9, 50, 50, 50, 62}, Tempo::Normal, Focus::Inside, Defense::Man},
      {"not inside at three 50", {55, 50, 50, 50, 50, 62}, Tempo::Normal, Focus::Balanced, Defense::Man},
      {"not inside with big 61.9", {55, 45, 50, 50, 50, 61.9}, Tempo::Normal, Focus::Balanced, Defense::Man},
      {"press at 63 and 55", {63, 52, 75, 40, 55, 55}, Tempo::Fast, Focus::Balanced, Defense::Press},
      {"no press at stamina 54.9", {63, 52, 56, 50, 54.9, 55}, Tempo::Fast, Focus::Balanced, Defense::Man},
      {"zone above perimeter plus 6", {63, 52, 56.5, 50, 54.9, 55}, Tempo::Fast, Focus::Balanced, Defense::Zone},
  };
  for (const Case& c : cases) {
    const auto roster = plan_roster(c.a);
    Strategy expected;
    expected.tempo = c.tempo;
    expected.focus = c.focus;
    expected.defense = c.defense;
    EXPECT_EQ(staff_strategy(roster, identity(roster.size())), expected) << c.name;
  }
}

TEST(StaffStrategy, OnlyTheFirstEightOfTheOrderCount) {
  auto roster = plan_roster({60, 52, 50, 50, 50, 55});
  Player runner = uniform_player(9, Position::SF, 50);
  runner.ratings[rating::athleticism] = 80;
  roster.push_back(runner);  // place 8
  // Ninth in the order: not counted, the average stays 60.
  EXPECT_EQ(staff_strategy(roster, identity(9)).tempo, Tempo::Normal);
  // Sixth: (7 x 60 + 80) / 8 = 62.5.
  EXPECT_EQ(staff_strategy(roster, std::vector<std::size_t>{0, 1, 2, 3, 4, 8, 5, 6}).tempo, Tempo::Fast);
}

TEST(StaffStrategy, OnlyStartingBigsSetTheFinishingMark) {
  auto roster = plan_roster({55, 57, 50, 50, 50, 40});
  Player big = uniform_player(9, Position::C, 50);
  big.ratings[rating::finishing] = 80;
  big.ratings[rating::three] = 57;
  roster.push_back(big);  // place 8
  struct Case {
    const char* name;
    std::vector<std::size_t> order;
    Focus focus;
  };
  const Case cases[] = {
      {"big off the bench", {0, 1, 2, 3, 4, 8, 5, 6}, Focus::Perimeter},  // mark 40: 57 > 36
      {"big starting", {0, 1, 2, 8, 4, 3, 5, 6}, Focus::Balanced},        // mark 80: 57 > 76 fails
      {"a starting SF finisher is no big", {0, 1, 2, 5, 6, 7}, Focus::Perimeter},
  };
  roster[2].ratings[rating::finishing] = 80;  // the SF at place 2
  for (const Case& c : cases) EXPECT_EQ(staff_strategy(roster, c.order).focus, c.focus) << c.name;
}

TEST(StaffStrategy, EmptyOrderIsSlowBalancedMan) {
  Strategy expected;
  expected.tempo = Tempo::Slow;
  EXPECT_EQ(staff_strategy(std::vector<Player>{}, std::vector<std::size_t>{}), expected);
}

}  // namespace
}  // namespace quill
