#include "engine/draft.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace quill {
namespace {

DraftCandidate cand(std::int64_t id, double talent, std::uint8_t seasons, Grade potential = Grade::C, double bonus = 0.0) {
  return {id, talent, bonus, seasons, potential};
}

TEST(DraftScore, PotentialTermBySeasons) {
  const struct {
    std::uint8_t seasons;
    Grade potential;
    double want;
  } cases[] = {
      {1, Grade::APlus, 18.0}, {2, Grade::APlus, 13.5}, {3, Grade::APlus, 9.0}, {4, Grade::APlus, 4.5},
      {4, Grade::DMinus, 0.375}, {5, Grade::DMinus, 0.125}, {9, Grade::APlus, 1.5}, {1, Grade::C, 7.5},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(draft_score(cand(1, 0.0, c.seasons, c.potential)), c.want)
        << int{c.seasons} << " " << grade_name(c.potential);
  }
  EXPECT_DOUBLE_EQ(draft_score(cand(1, 612.0, 1, Grade::APlus, 4.5)), 634.5);
}

TEST(DraftOrder, EmptyClass) {
  const DraftClass d = order_draft_class({});
  EXPECT_TRUE(d.early.empty());
  EXPECT_TRUE(d.pool.empty());
  EXPECT_EQ(d.picks, 0u);
}

TEST(DraftOrder, SeniorsAlwaysEnterUnderclassmenOnlyFromTheTop75) {
  // 300 candidates, talent falling with the id; the same grade for all.
  std::vector<DraftCandidate> cands;
  for (int i = 0; i < 300; ++i) {
    const std::uint8_t seasons = (i == 74 || i == 75) ? 2 : (i == 299 ? 4 : (i % 2 == 0 ? 4 : 1));
    cands.push_back(cand(i, 1000.0 - i * 3.0, seasons, Grade::DMinus));
  }
  const DraftClass d = order_draft_class(cands);
  auto in = [](const std::vector<std::int64_t>& v, std::int64_t id) {
    return std::find(v.begin(), v.end(), id) != v.end();
  };
  EXPECT_TRUE(in(d.early, 74));   // k = 74
  EXPECT_FALSE(in(d.early, 75));  // k = 75
  EXPECT_FALSE(in(d.pool, 75));
  EXPECT_TRUE(in(d.pool, 299));   // a senior 300th
  EXPECT_FALSE(in(d.early, 299));
  // Board order is kept in both lists and early entrants are in the pool.
  for (std::size_t i = 1; i < d.pool.size(); ++i) EXPECT_LT(d.pool[i - 1], d.pool[i]);
  for (std::size_t i = 1; i < d.early.size(); ++i) EXPECT_LT(d.early[i - 1], d.early[i]);
  EXPECT_EQ(d.early.size(), 38u);        // odd ids up to 73, and 74
  EXPECT_EQ(d.pool.size(), 38u + 150u);  // plus every senior
  EXPECT_EQ(d.picks, 60u);
}

TEST(DraftOrder, PicksAreThePoolUpToSixty) {
  for (const auto& [entrants, picks] : {std::pair{40, 40u}, std::pair{60, 60u}, std::pair{90, 60u}}) {
    std::vector<DraftCandidate> cands;
    for (int i = 0; i < entrants; ++i) cands.push_back(cand(i, 500.0, 4));
    const DraftClass d = order_draft_class(cands);
    EXPECT_EQ(d.pool.size(), static_cast<std::size_t>(entrants));
    EXPECT_EQ(d.picks, picks);
  }
}

TEST(DraftOrder, TiesGoToTheLowerIdAndRealsSortTotally) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const std::vector<DraftCandidate> cands = {
      cand(9, 500.0, 4),  cand(3, 500.0, 4), cand(7, 0.0, 4), cand(5, -0.0, 4, Grade::C, 0.0),
      cand(4, nan, 4),    cand(8, inf, 4),   cand(6, -inf, 4), cand(2, 500.0, 4),
  };
  // Grade C seniors all add 7.5 x 0.75; -0.0 + 0.0 + 5.625 is 5.625, so 7 and 5 tie too.
  const DraftClass d = order_draft_class(cands);
  EXPECT_EQ(d.pool, (std::vector<std::int64_t>{4, 8, 2, 3, 9, 5, 7, 6}));
  // The input is untouched and the answer repeats.
  EXPECT_EQ(cands[0].player_id, 9);
  EXPECT_EQ(order_draft_class(cands), d);
}

TEST(DraftTalent, BestPositionLessItsHeightPenalty) {
  std::array<std::int32_t, kRatingCount> flat{};
  flat.fill(60);
  // every overall is 60: the height decides
  EXPECT_EQ(best_adjusted_overall(flat, 84), 60.0);   // inside the center's band
  EXPECT_EQ(best_adjusted_overall(flat, 75), 60.0);   // a guard
  EXPECT_EQ(best_adjusted_overall(flat, 70), 57.0);   // two inches short of the point guard's band
  EXPECT_EQ(best_adjusted_overall(flat, 88), 57.75);  // three inches over the center's
  // a big man strong inside: his best is at center, not a taller-band penalty elsewhere
  std::array<std::int32_t, kRatingCount> big = flat;
  big[rating::off_rebound] = big[rating::def_rebound] = 80;
  EXPECT_EQ(best_adjusted_overall(big, 84), static_cast<double>(overall_rating(Position::C, big)));
}

}  // namespace
}  // namespace quill
