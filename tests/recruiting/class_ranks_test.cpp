// Class ranks: stars first, then the seeded public estimate, then id; position ranks follow the
// national order.
#include <gtest/gtest.h>

#include <vector>

#include "engine/recruiting/class_ranks.hpp"
#include "engine/rng.hpp"

namespace quill {
namespace {

TEST(ClassRanks, SeedHashFoldsEachWordThroughTheFinaliser) {
  const std::uint64_t h0 = kGoldenGamma;
  const std::uint64_t h1 = splitmix_finalize((h0 ^ 5) + kGoldenGamma);
  const std::uint64_t h2 = splitmix_finalize((h1 ^ 0x5c07) + kGoldenGamma);
  EXPECT_EQ(seed_hash({}), h0);
  EXPECT_EQ(seed_hash({5, 0x5c07}), h2);
}

TEST(ClassRanks, TheEstimateIsNeverAboveTheOverallAndStaysIn20To70) {
  for (std::int64_t id = 1; id <= 2000; ++id) {
    for (const std::int32_t overall : {10, 25, 50, 69, 85}) {
      const std::int32_t e = class_estimate(42, id, overall);
      EXPECT_GE(e, 20);
      EXPECT_LE(e, 70);
      if (overall >= 20 && overall <= 70) {
        EXPECT_LE(e, overall);
        EXPECT_GE(e, std::max(20, overall - 10));
      }
    }
  }
}

TEST(ClassRanks, StarsThenEstimateThenIdWithPositionRanksInNationalOrder) {
  // Overalls far apart so the estimate's noise (at most 10) cannot reorder them.
  const std::vector<ClassRecruit> recruits = {
      {10, Position::PG, 3, 40}, {11, Position::C, 5, 30}, {12, Position::PG, 3, 65},
      {13, Position::C, 4, 60},  {14, Position::PG, 3, 21}, {15, Position::SF, 3, 20}};
  const ClassRanks r = class_scores(7, recruits);
  EXPECT_EQ(r.national, (std::vector<std::uint64_t>{4, 1, 3, 2, 5, 6}));
  EXPECT_EQ(r.position, (std::vector<std::uint64_t>{2, 1, 1, 2, 3, 1}));
  // Equal stars and clamped estimates (both at 20): the lower id first, whatever the input order.
  const std::vector<ClassRecruit> tied = {{9, Position::SG, 2, 5}, {3, Position::SG, 2, 8}};
  EXPECT_EQ(class_scores(7, tied).national, (std::vector<std::uint64_t>{2, 1}));
  EXPECT_TRUE(class_scores(7, {}).national.empty());
}

}  // namespace
}  // namespace quill
