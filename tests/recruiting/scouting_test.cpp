// Scouting estimates worked by hand, capacities by rating and budget, the choice of the scout
// and the coverage order.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/recruiting/class_ranks.hpp"
#include "engine/recruiting/scouting.hpp"

namespace quill {
namespace {

TEST(Scouting, EstimatesPlaceAFivePointRangeOverTheTruth) {
  struct Case {
    std::uint64_t seed;
    std::int64_t recruit;
    std::int32_t overall;
    std::int32_t low;  // of the overall's range
  };
  // The rows fit candidates that hold the true overall and stay within est..est + 10, so a low
  // runs from max(est, overall - 4) to min(overall, est + 6). In the second row that is max(52,
  // 56) = 56 to min(60, 58) = 58, and offset 2 from 56 gives 58.
  const Case cases[] = {
      {0, 1, 60, 60},      // error 3, est 57, candidates 57..60, offset 3
      {0, 2, 60, 58},      // error 8, est 52, candidates 56..58, offset 2
      {12345, 7, 75, 75},  // error 1, est 70 (capped), candidates 71..75, offset 4
      {1, 100, 22, 21},    // error 10, est 20 (raised), candidates 20..22, offset 1
  };
  for (const Case& c : cases) {
    const std::array<std::int32_t, 3> ratings = {c.overall, 20, 80};
    const ScoutingReport r = scouting_estimate(c.seed, c.recruit, c.overall, ratings);
    EXPECT_EQ(r.overall, (RatingRange{c.low, c.low + 4})) << c.seed << "/" << c.recruit;
    // The overall's shift moves the other ratings too, and each low is then clamped to 20..76 so
    // that low + 4 stays on the scale. With the second row's shift of -2, 20 becomes 18 and
    // returns to 20, while 80 becomes 78 and drops to 76.
    const std::int32_t shift = c.low - c.overall;
    ASSERT_EQ(r.ratings.size(), 3u);
    EXPECT_EQ(r.ratings[0], (RatingRange{std::clamp(c.overall + shift, 20, 76), std::clamp(c.overall + shift, 20, 76) + 4}));
    EXPECT_EQ(r.ratings[1], (RatingRange{20, 24})) << "a rating of 20 shifted down stays 20-24";
    EXPECT_EQ(r.ratings[2], (RatingRange{76, 80})) << "a rating of 80 is shown as 76-80";
  }
}

TEST(Scouting, TheRangeAlwaysHoldsTheTruthAndIsTheSameForEveryone) {
  for (std::int64_t id = 1; id <= 500; ++id) {
    for (std::int32_t overall = 20; overall <= 80; overall += 3) {
      const ScoutingReport r = scouting_estimate(99, id, overall, std::array<std::int32_t, 1>{overall});
      EXPECT_LE(r.overall.low, overall);
      EXPECT_GE(r.overall.high, overall);
      EXPECT_EQ(r.overall.high - r.overall.low, 4);
    }
  }
  // Outside 20..80 the candidates shrink to one instead of a bad modulus.
  EXPECT_EQ(scouting_estimate(99, 5, 95, {}).overall.high - scouting_estimate(99, 5, 95, {}).overall.low, 4);
  // Below the scale the range starts at 20, so it no longer holds the true 5.
  EXPECT_EQ(scouting_estimate(99, 5, 5, {}).overall.low, 20);
}

TEST(Scouting, TheCoarseRangeIsTheClassEstimateTenPointsWide) {
  // A covered but unscouted recruit is shown (estimate, estimate + 10): never below 20 nor
  // starting above 70, and holding the truth for overalls 20..80.
  for (std::int64_t id = 1; id <= 300; ++id) {
    for (std::int32_t overall = 20; overall <= 80; ++overall) {
      const std::int32_t e = class_estimate(5, id, overall);
      EXPECT_GE(e, 20);
      EXPECT_LE(e, 70);
      EXPECT_LE(e, overall);
      // With the bounds above, this fixes the estimate at both ends: overall 20 can only give 20,
      // and overall 80 only 70.
      EXPECT_GE(e + 10, overall) << id << " " << overall;
    }
  }
}

TEST(Scouting, CapacityByRatingAndBudget) {
  struct Case {
    std::int64_t scouting;
    bool head;
    std::int64_t budget;
    std::uint32_t capacity;
  };
  // Only a head gets the budget bonus, and the rows fit one more per full 150000, up to 6: 450000
  // gives 2 + 3 = 5, while 1000000 and 5000000 both give 2 + 6 = 8. A negative budget takes
  // nothing away.
  const Case cases[] = {
      {0, false, 0, 1},         {49, false, 0, 1},         {50, false, 0, 2},      {99, false, 0, 2},
      {100, false, 0, 3},       {130, false, 0, 3},        {-5, false, 0, 1},      {60, true, 450000, 5},
      {60, true, 1000000, 8},   {60, true, 5000000, 8},    {60, true, -900000, 2}, {60, false, 5000000, 2},
      {60, true, 149999, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(scout_capacity(c.scouting, c.head, head_scout_bonus(c.budget)), c.capacity)
        << c.scouting << " " << c.head << " " << c.budget;
  }
}

TEST(Scouting, TheScoutWithTheMostLeftAndTheLaterOnATie) {
  EXPECT_EQ(pick_scout(std::vector<ScoutCapacity>{{1, 0, 2}, {2, 1, 3}}), 2) << "two left each: the later";
  EXPECT_EQ(pick_scout(std::vector<ScoutCapacity>{{1, 0, 3}, {2, 1, 3}}), 1);
  // A scout who has used 4 of 3 must count as having none left; an unsigned difference would wrap
  // to a huge number and win.
  EXPECT_EQ(pick_scout(std::vector<ScoutCapacity>{{1, 2, 2}, {2, 4, 3}}), std::nullopt);
  EXPECT_EQ(pick_scout(std::vector<ScoutCapacity>{}), std::nullopt);
}

TEST(Scouting, CoverageTakesTheNearestThenTheBestRankedThenTheLowerId) {
  // -0.0 sorts before 0.0 despite its worse rank, so the two zeros are not a tie, and NaN goes
  // last despite rank 1.
  const std::vector<ScoredRecruit> base = {
      {5, 10.0, 3}, {4, 10.0, 3}, {3, 10.0, 1}, {2, -0.0, 9}, {1, 0.0, 8}, {6, std::nan(""), 1}, {7, 2.5, 100}};
  std::vector<ScoredRecruit> short_list = base;
  sort_scored_recruits(short_list);
  std::vector<std::int64_t> ids;
  for (const auto& r : short_list) ids.push_back(r.recruit_id);
  EXPECT_EQ(ids, (std::vector<std::int64_t>{2, 1, 7, 3, 4, 5, 6}));
  // More than twenty records take the general sort, with the same order.
  std::vector<ScoredRecruit> long_list;
  // Distance and rank repeat together every 12 records, so i = 0 and i = 12 differ only in their
  // ids, 100 and 88. Ids fall as i grows, so keeping the input order on a tie would fail.
  for (int i = 0; i < 30; ++i) long_list.push_back({100 - i, static_cast<double>(i % 4), static_cast<std::uint64_t>(i % 3)});
  std::vector<ScoredRecruit> expected = long_list;
  // Plain comparisons are enough because these distances are 0 to 3; the NaN and signed zeros of
  // the short list would need more.
  std::stable_sort(expected.begin(), expected.end(), [](const ScoredRecruit& a, const ScoredRecruit& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    if (a.rank != b.rank) return a.rank < b.rank;
    return a.recruit_id < b.recruit_id;
  });
  sort_scored_recruits(long_list);
  EXPECT_EQ(long_list, expected);
}

}  // namespace
}  // namespace quill
