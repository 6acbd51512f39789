// The other programs' recruiting: win chances, targets by the lazy greedy on a class worked by
// hand, pitch plans, and the need, worth and pitch-quality helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/recruiting/ai.hpp"

namespace quill {
namespace {

constexpr double kV = 30.0;  // weeks_left 4 x 30 gives a scale of 120 while leading

TargetCandidate candidate(std::int64_t id, Position pos, double need, std::int32_t margin, std::uint8_t stars = 3) {
  return TargetCandidate{id, pos, need, 1.0, 100 + margin, 100, stars};
}

TEST(RecruitingAi, WinChanceByMarginScaleAndPitchWeight) {
  EXPECT_EQ(win_chance(candidate(1, Position::PG, 1, 0), 4, kV), 0.5);
  EXPECT_GT(win_chance(candidate(1, Position::PG, 1, 1), 4, kV), 0.5);
  EXPECT_DOUBLE_EQ(win_chance(candidate(1, Position::PG, 1, -120), 4, kV), 1.0 / (1.0 + std::exp(1.7)));
  // weeks_left 0: the scale is 1.
  EXPECT_DOUBLE_EQ(win_chance(candidate(1, Position::PG, 1, 1), 0, kV), 1.0 / (1.0 + std::exp(-1.7)));
  // A weak pitch counts a deficit for more: 4 x 30 x 0.5 = 60.
  TargetCandidate weak = candidate(1, Position::PG, 1, -60);
  weak.pitch_weight = 0.5;
  EXPECT_DOUBLE_EQ(win_chance(weak, 4, kV), 1.0 / (1.0 + std::exp(1.7)));
  weak.interest = 200;  // leading: the weight does not apply
  EXPECT_DOUBLE_EQ(win_chance(weak, 4, kV), 1.0 / (1.0 + std::exp(-1.7 * 100 / 120.0)));
}

TEST(RecruitingAi, TargetsByTheLazyGreedy) {
  // Even races (chance 0.5): value 0.25 x need x 2.7 x 0.5^(targets at his position).
  const std::vector<TargetCandidate> c = {
      candidate(1, Position::PG, 1.0, 0),     // 0.675
      candidate(2, Position::PG, 1.0, 0),     // 0.675, halved to 0.3375 once 1 is taken
      candidate(3, Position::SF, 0.6, 0),     // 0.405
      candidate(4, Position::C, 1.0, -120),   // chance 0.154: never pursued
  };
  const RecruitingAiParams p;
  struct Case {
    std::vector<std::int64_t> kept;
    std::uint32_t open_slots;
    std::vector<std::int64_t> targets;
  };
  const Case cases[] = {
      {{}, 1, {1, 3}},        // 1 before 2 on equal value; 2 falls behind 3 once halved
      {{}, 2, {1, 3, 2}},     // four wanted, three worth it
      {{4, 2}, 1, {2, 3}},    // 4 is dropped; 2 is kept and halves 1 before the pool is built
      {{4, 2}, 0, {2}},       // no slot: only the kept ones still worth it
      {{3, 2, 1}, 0, {1, 2, 3}},  // kept ones stay in candidate order, however many
      {{}, 0, {}},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(ai_recruit_targets(k.kept, c, k.open_slots, 4, kV, p), k.targets) << k.open_slots;
  }
}

TEST(RecruitingAi, PlansGiveTheOpenRacesToTheBestRecruiters) {
  std::vector<TargetCandidate> c;
  std::vector<std::int64_t> targets;
  for (std::int64_t id = 1; id <= 9; ++id) {
    // Recruit 9 has the most open race and the highest need; lower ids lead by more.
    c.push_back(candidate(id, Position::SF, 0.1 * static_cast<double>(id), static_cast<std::int32_t>(10 * (9 - id))));
    targets.push_back(id);
  }
  const std::vector<StaffAllowance> staff = {{30, 40, 2}, {20, 90, 2}, {10, 40, 3}};
  const RecruitingAiParams p;
  const std::vector<PlannedPitch> nine = plan_ai_pitches(targets, c, staff, 4, kV, p);
  EXPECT_EQ(nine, (std::vector<PlannedPitch>{{9, 20}, {8, 20}, {7, 10}, {6, 10}, {5, 10}, {4, 30}, {3, 30}}));
  const std::vector<std::int64_t> five = {9, 7, 5, 3, 1, 9};
  EXPECT_EQ(plan_ai_pitches(five, c, staff, 4, kV, p).size(), 5u);
  EXPECT_TRUE(plan_ai_pitches(targets, c, {}, 4, kV, p).empty());
}

TEST(RecruitingAi, PositionNeed) {
  struct Case {
    std::array<std::size_t, kPositionCount> roster;
    std::array<std::uint32_t, kPositionCount> extra;
    Position position;
    double need;
  };
  const Case cases[] = {
      {{2, 3, 0, 0, 0}, {}, Position::PG, 0.7},
      {{3, 3, 0, 0, 0}, {}, Position::PG, 0.35 * 0.1},
      {{3, 1, 0, 0, 0}, {}, Position::PG, 0.35 * 1.0},
      {{1, 1, 0, 0, 0}, {2, 0, 0, 0, 0}, Position::PG, 0.35 * 1.0},  // signings count as roster
      {{0, 0, 0, 0, 0}, {}, Position::SF, 1.0},
      {{0, 0, 0, 2, 3}, {}, Position::PF, 0.7},
      {{0, 0, 0, 5, 3}, {}, Position::PF, std::pow(0.35, 3) * 0.1},  // never 0
  };
  for (const Case& k : cases) {
    BoardProgram b;
    for (std::size_t i = 0; i < kPositionCount; ++i) b.roster_overalls[i].assign(k.roster[i], 50);
    EXPECT_DOUBLE_EQ(position_need(b, k.position, k.extra), k.need) << position_name(k.position);
  }
}

TEST(RecruitingAi, RecommendationWeight) {
  const RecruitingAiParams p;
  struct Case {
    std::uint8_t stars;
    std::int32_t group_need, gap;
    double weight;
  };
  const Case cases[] = {
      {1, 0, 0, 0.0},
      {5, 0, 0, 0.5 * 6.5 * 0.35},
      {5, 0, -1, 0.0},
      {3, 2, 1, 1.2 * 2.7},
      {3, 2, -1, 1.2 * 2.7 * 0.35 * 0.35},
      {0, 1, 2, 1.1 * 1.0},  // 0 stars counts as 1
      {9, 0, 0, 0.5 * 6.5 * 0.35},  // above 5 counts as 5
  };
  for (const Case& k : cases) {
    EXPECT_DOUBLE_EQ(recommendation_weight(candidate(1, Position::PG, 1, 0, k.stars), k.group_need, k.gap, p), k.weight)
        << +k.stars << " " << k.group_need << " " << k.gap;
  }
}

TEST(RecruitingAi, PitchQuality) {
  struct Case {
    std::uint8_t stars;
    std::int64_t prestige;
    std::int32_t quality;
  };
  const Case cases[] = {{5, 40, 58}, {5, 10, 30}, {4, 54, 99}, {4, 60, 100}, {3, 60, 100},
                        {0, 0, 100}, {9, 74, 99}, {5, INT64_MIN, 30}, {1, INT64_MAX, 100}};
  for (const Case& k : cases) EXPECT_EQ(pitch_quality(k.stars, k.prestige), k.quality) << +k.stars << " " << k.prestige;
}

}  // namespace
}  // namespace quill
