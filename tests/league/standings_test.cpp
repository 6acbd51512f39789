// The pieces of a conference table: the table order with its tie-breaks, a program's form,
// the quadrant-1 limits, promotion places by tier and rankings with equal figures.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/league/standings.hpp"

namespace quill {
namespace {

StandingsRow row(std::int64_t id, std::uint32_t conf_w, std::uint32_t conf_l, std::uint32_t w, std::uint32_t l,
                 std::optional<std::uint32_t> net_rank) {
  StandingsRow r;
  r.program_id = id;
  r.conf_w = conf_w;
  r.conf_l = conf_l;
  r.w = w;
  r.l = l;
  r.net_rank = net_rank;
  return r;
}

// Rows are compared by conference win share, then overall share, then net rank, then id. The 2-1
// and 4-2 rows share 2/3, so 10-3 beats 9-4 without promotion; with promotion that step is skipped
// and net rank 2 beats 40.
TEST(StandingsOrder, ConferenceShareThenOverallOnlyWithoutPromotionThenNetThenId) {
  struct Case {
    const char* what;
    StandingsRow a, b;
    std::uint8_t promotion;
    bool a_first;
  };
  const std::vector<Case> cases = {
      {"better conference share", row(9, 3, 1, 3, 9, 50), row(1, 2, 2, 12, 2, 1), 0, true},
      {"2-1 equals 4-2, overall decides", row(9, 2, 1, 10, 3, 40), row(1, 4, 2, 9, 4, 2), 0, true},
      {"with promotion overall is skipped", row(9, 2, 1, 10, 3, 40), row(1, 4, 2, 9, 4, 2), 1, false},
      {"no conference games count 0", row(2, 0, 0, 5, 0, 1), row(3, 0, 3, 0, 3, 9), 0, true},
      {"no games at all count 0 overall", row(2, 0, 0, 0, 0, std::nullopt), row(3, 0, 0, 0, 4, 7), 0, false},
      {"unranked after ranked", row(1, 1, 1, 1, 1, std::nullopt), row(2, 1, 1, 1, 1, 200), 0, false},
      {"two unranked by id", row(4, 1, 1, 1, 1, std::nullopt), row(5, 1, 1, 1, 1, std::nullopt), 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(standings_order(c.a, c.b, c.promotion), c.a_first);
    // Swapping the rows must flip the answer, because the id settles whatever is still level.
    EXPECT_EQ(standings_order(c.b, c.a, c.promotion), !c.a_first);
  }
  // Sorting with this order needs a strict comparison, so equal rows must give false.
  EXPECT_FALSE(standings_order(cases[0].a, cases[0].a, 0)) << "a row never comes before itself";
}

// Results run oldest first. The streak is signed, positive for wins and negative for losses, and
// the ten-game window does not cap it: twelve straight wins read 10-0 with a streak of 12.
TEST(StandingsForm, LastTenAndStreak) {
  struct Case {
    std::vector<bool> results;
    WinLoss last10;
    std::int32_t streak;
  };
  const std::vector<Case> cases = {
      {{}, {0, 0}, 0},
      {{true, true, false, false, false}, {2, 3}, -3},
      {{false, true}, {1, 1}, 1},
      {{false, false, true, true, true, true, true, true, true, true, true, false}, {9, 1}, -1},
      {{true, true, true, true, true, true, true, true, true, true, true, true}, {10, 0}, 12},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(last_ten(c.results), c.last10) << c.results.size();
    EXPECT_EQ(streak_of(c.results), c.streak) << c.results.size();
  }
}

// The pair holds the places up, then the places down. The top tier has none up and the last tier
// none down.
TEST(StandingsPlaces, QuadrantOneLimitsAndTierPlaces) {
  EXPECT_EQ(quad1_limit(1), 30u);
  EXPECT_EQ(quad1_limit(0), 50u);
  EXPECT_EQ(quad1_limit(-1), 75u);
  using P = std::pair<std::uint32_t, std::uint32_t>;
  // position, tier count, members, promotion
  EXPECT_EQ(tier_places(0, 2, 7, 3), (P{0, 3}));
  // Five members cannot give 3 places, so the expected count drops to 2, which fits half the
  // members rounded down.
  EXPECT_EQ(tier_places(1, 2, 5, 3), (P{2, 0}));
  EXPECT_EQ(tier_places(1, 3, 9, 3), (P{3, 3}));
  EXPECT_EQ(tier_places(0, 1, 9, 3), (P{0, 0})) << "the only tier";
  EXPECT_EQ(tier_places(std::nullopt, 3, 9, 3), (P{0, 0})) << "no tier";
  EXPECT_EQ(tier_places(1, 3, 9, 0), (P{0, 0})) << "no promotion";
}

TEST(StandingsRanks, HigherFirstInTheTotalOrderEqualFiguresByLowerId) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Ordinary comparison fails for NaN and treats both zeros as equal. The total order puts this
  // NaN above every number and 0.0 above -0.0, so 8 ranks ahead of 9 despite equal-looking
  // figures.
  const RankMap ranks = rank_figures({{7, 1.5}, {3, 1.5}, {5, 2.0}, {9, -0.0}, {8, 0.0}, {4, nan}});
  EXPECT_EQ(ranks, (RankMap{{4, 1}, {5, 2}, {3, 3}, {7, 4}, {8, 5}, {9, 6}}));
  EXPECT_TRUE(rank_figures({}).empty());
  EXPECT_TRUE(rank_by_net({}).empty());
}

}  // namespace
}  // namespace quill
