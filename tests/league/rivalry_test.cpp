#include "engine/league/rivalry.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace quill {
namespace {

RivalryGame game(std::int64_t home, std::int64_t away, std::uint32_t hp, std::uint32_t ap, std::uint8_t round = 0,
                 std::int32_t ot = 0, bool elim = false, bool both = false) {
  return RivalryGame{2030, home, away, hp, ap, ot, round, elim, both};
}

double weight_of(const RivalryGame& g) {
  Running t;
  rivalry_weights(t, 2030, 2030, {g}, {});
  return t.begin()->second.weight;
}

TEST(RivalryWeights, GameWeightsTable) {
  struct Case {
    RivalryGame g;
    double want;
  } cases[] = {
      {game(1, 2, 70, 67, 0, 1), 2.5},                       // close, overtime
      {game(1, 2, 70, 66), 1.0},                             // 4 points is not close
      {game(1, 2, 80, 70, 8, 0, true), 12.0},                // national final that ends a season
      {game(1, 2, 72, 70, 6, 0, true), 9.0},                 // close regional final, elimination
      {game(1, 2, 80, 70, 0, 0, false, true), 1.5},          // both reached the first round
      {game(1, 2, 71, 70, 0, 0, false, true), 3.0},          // ... and close
      {game(1, 2, 71, 70, 0, 1, false, true), 3.75},         // ... and overtime
      {game(1, 2, 80, 70, 2, 0, false, true), 3.0},          // first four is not multiplied
      {game(1, 2, 80, 70, 1, 0, false, true), 3.0},          // conference tournament is
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(weight_of(c.g), c.want);
}

TEST(RivalryWeights, TallyWinsScaleAndRaces) {
  Running t;
  // Away program 1 beats home program 5: program_a (1) wins.
  auto touched = rivalry_weights(t, 2025, 2030, {game(5, 1, 60, 70), game(3, 9, 80, 60)}, {{7, 8}, {9, 3}});
  ASSERT_EQ(touched.size(), 2u);
  EXPECT_EQ(touched[0], (ProgramPair{1, 5}));
  EXPECT_EQ(touched[1], (ProgramPair{3, 9}));
  EXPECT_EQ(t.count({7, 8}), 0u);  // a race between programs that never met adds nothing
  const RunningEntry& e = t.at({1, 5});
  EXPECT_EQ(e.meetings, 1u);
  EXPECT_EQ(e.a_wins, 1u);
  const double scale = std::pow(10.0 / 9.0, 5);
  EXPECT_NEAR(e.weight, scale, 1e-12);
  EXPECT_NEAR(t.at({3, 9}).weight, (1.0 + 3.0) * scale, 1e-12);  // the title race adds 3
  EXPECT_EQ(t.at({3, 9}).a_wins, 1u);
  // The heat of that same season is the plain weight again.
  auto rows = rivalry_heat_rows(t, 2025, 2030);
  EXPECT_NEAR(rows[0].heat, 0.25 * 1.0, 1e-12);  // a 1-0 series is lopsided
}

TEST(RivalryHeat, Balance) {
  struct Case {
    std::uint32_t meetings, a_wins;
    double balance;
  } cases[] = {{10, 0, 0.25}, {10, 5, 1.0}, {10, 7, 0.6}, {10, 10, 0.25}, {0, 0, 0.0}};
  for (const auto& c : cases) {
    Running t;
    t[{1, 2}] = RunningEntry{10.0, c.meetings, c.a_wins};
    auto rows = rivalry_heat_rows(t, 2030, 2030);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_DOUBLE_EQ(rows[0].heat, 10.0 * c.balance) << c.meetings << " " << c.a_wins;
    EXPECT_FALSE(std::isnan(rows[0].heat));
  }
}

TEST(PickRivalries, TopTwoPerProgramAndUnion) {
  std::vector<HeatRow> rows = {
      {1, 2, 20, 10, 5}, {1, 3, 15, 10, 5}, {1, 4, 12, 10, 5},
      {5, 6, 8.99, 20, 10},  // too cool
      {5, 7, 30, 5, 2},      // too few meetings
  };
  auto picked = pick_rivalries(rows);
  ASSERT_EQ(picked.size(), 3u);
  EXPECT_EQ(picked[0].program_b, 2);
  EXPECT_EQ(picked[1].program_b, 3);
  EXPECT_EQ(picked[2].program_b, 4);  // program 4 counts 1 among its top two
  EXPECT_TRUE(pick_rivalries({}).empty());
}

}  // namespace
}  // namespace quill
