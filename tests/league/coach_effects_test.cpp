/*
 * Checks how three coach ratings turn into pitches, budget, scouts and picks, and at which rating
 * the next step comes. The first test fixes literal values around the steps, and the second
 * recomputes them by formula for a whole range. The literals guard against an error shared by the
 * formula and the code.
 */
#include "engine/league/coach_effects.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace quill {
namespace {

using Next = std::optional<std::int32_t>;

// Each rating at the levels where its count steps up, and outside 0..99.
TEST(CoachEffects, TierEdges) {
  // The ratings r, s and d are independent: r drives pitches and budget, s scouts, d picks. The
  // next array holds pitches, scouts and picks in that order and has no entry for the budget.
  struct Case {
    std::int32_t r, s, d;
    std::int32_t pitches, budget, scouts, picks;
    Next next_r, next_s, next_d;
  } cases[] = {
      {33, 49, 24, 1, 26, 1, 1, 34, 50, 25},
      {34, 50, 25, 2, 26, 2, 2, 68, std::nullopt, 50},
      {67, 0, 49, 2, 33, 1, 2, 68, 50, 50},
      {68, 99, 50, 3, 33, 2, 3, std::nullopt, std::nullopt, 75},
      {98, 98, 74, 3, 39, 2, 3, std::nullopt, std::nullopt, 75},
      {99, 99, 75, 3, 39, 2, 4, std::nullopt, std::nullopt, std::nullopt},
      {0, 0, 99, 1, 20, 1, 4, 34, 50, std::nullopt},
      {150, 150, 150, 3, 40, 3, 7, std::nullopt, std::nullopt, std::nullopt},
      {-5, -5, -5, 1, 20, 1, 1, 34, 50, 25},
  };
  for (const Case& c : cases) {
    const CoachEffects e = coach_effects(c.r, c.s, c.d);
    EXPECT_EQ(e.pitches, c.pitches) << c.r;
    EXPECT_EQ(e.budget, c.budget) << c.r;
    EXPECT_EQ(e.scouts, c.scouts) << c.s;
    EXPECT_EQ(e.picks, c.picks) << c.d;
    EXPECT_EQ(e.next[0], c.next_r) << c.r;
    EXPECT_EQ(e.next[1], c.next_s) << c.s;
    EXPECT_EQ(e.next[2], c.next_d) << c.d;
  }
}

// Over every rating the counts are the plain steps of 34, 50 and 25, and "next" is the first
// level up to 99 whose count is higher.
TEST(CoachEffects, EveryRatingAgreesWithTheSteps) {
  for (std::int32_t v = -2; v <= 102; ++v) {
    const std::int32_t c = v < 0 ? 0 : v > 100 ? 100 : v;
    const CoachEffects e = coach_effects(v, v, v);
    EXPECT_EQ(e.pitches, 1 + c / 34) << v;
    EXPECT_EQ(e.budget, 20 + c / 5) << v;
    EXPECT_EQ(e.scouts, 1 + c / 50) << v;
    EXPECT_EQ(e.picks, 1 + (v < 0 ? 0 : v) / 25) << v;
    for (int i = 0; i < 3; ++i) {
      Next want;
      // The search stops at 99, so no next scout level is reported at 99 although a rating of 100
      // gives a third scout.
      for (std::int32_t level = v + 1; level <= 99 && !want; ++level) {
        const CoachEffects at = coach_effects(level, level, level);
        const std::int32_t counts[] = {at.pitches, at.scouts, at.picks};
        const std::int32_t here[] = {e.pitches, e.scouts, e.picks};
        if (counts[i] > here[i]) want = level;
      }
      EXPECT_EQ(e.next[static_cast<std::size_t>(i)], want) << v << " rating " << i;
    }
  }
}

}  // namespace
}  // namespace quill
