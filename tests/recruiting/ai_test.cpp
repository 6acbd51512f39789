// The other programs' recruiting: win chances, targets by the lazy greedy on a class worked by
// hand, pitch plans, and the need, worth and pitch-quality helpers.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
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

// The lazy greedy as first written: a pool kept sorted, best last, each revalued entry put back
// at its place. The heap must pick the same targets in the same order.
std::vector<std::int64_t> sorted_pool_targets(const std::vector<std::int64_t>& kept,
                                              const std::vector<TargetCandidate>& candidates, std::uint32_t open_slots,
                                              std::uint32_t weeks_left, double v, const RecruitingAiParams& params) {
  struct Entry {
    double value;
    std::int64_t id;
    std::size_t i;
  };
  auto below = [](const Entry& a, const Entry& b) { return a.value != b.value ? a.value < b.value : a.id > b.id; };
  auto value = [&](const TargetCandidate& c, double p, std::uint32_t k) {
    return p * p * c.need * params.star_weights[c.stars - 1] * std::pow(params.repeat_factor, static_cast<double>(k));
  };
  const auto want = static_cast<std::size_t>(std::ceil(open_slots * params.targets_per_slot));
  std::vector<std::int64_t> out;
  std::array<std::uint32_t, kPositionCount> count{};
  std::vector<Entry> pool;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const TargetCandidate& c = candidates[i];
    if (!(win_chance(c, weeks_left, v) >= params.min_win_chance)) continue;
    if (std::find(kept.begin(), kept.end(), c.recruit_id) == kept.end()) continue;
    out.push_back(c.recruit_id);
    ++count[position_index(c.position)];
  }
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const TargetCandidate& c = candidates[i];
    const double p = win_chance(c, weeks_left, v);
    if (!(p >= params.min_win_chance) || std::find(out.begin(), out.end(), c.recruit_id) != out.end()) continue;
    pool.push_back({value(c, p, count[position_index(c.position)]), c.recruit_id, i});
  }
  std::sort(pool.begin(), pool.end(), below);
  while (out.size() < want && !pool.empty()) {
    Entry top = pool.back();
    pool.pop_back();
    const TargetCandidate& c = candidates[top.i];
    top.value = value(c, win_chance(c, weeks_left, v), count[position_index(c.position)]);
    if (pool.empty() || !below(top, pool.back())) {
      out.push_back(top.id);
      ++count[position_index(c.position)];
      continue;
    }
    pool.insert(std::partition_point(pool.begin(), pool.end(), [&](const Entry& e) { return below(e, top); }), top);
  }
  return out;
}

TEST(RecruitingAi, TheHeapPicksWhatTheSortedPoolPicked) {
  // Classes of many equal values (needs and margins from a few steps), kept targets among them,
  // every open-slot count from none to more than the class can give.
  const RecruitingAiParams params;
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    std::uint64_t x = seed * 0x9e3779b97f4a7c15ull;
    auto next = [&](std::uint64_t n) {
      x ^= x << 13, x ^= x >> 7, x ^= x << 17;
      return x % n;
    };
    std::vector<TargetCandidate> c;
    const std::size_t size = 1 + next(120);
    for (std::size_t i = 0; i < size; ++i) {
      c.push_back(candidate(static_cast<std::int64_t>(1000 - 7 * i), static_cast<Position>(next(5)),
                            0.2 * static_cast<double>(1 + next(5)), static_cast<std::int32_t>(next(9)) * 20 - 80,
                            static_cast<std::uint8_t>(1 + next(5))));
    }
    std::vector<std::int64_t> kept;
    for (std::size_t k = next(6); k > 0; --k) kept.push_back(c[next(size)].recruit_id);
    for (const std::uint32_t slots : {0u, 1u, 3u, 8u, 200u}) {
      const auto weeks = static_cast<std::uint32_t>(1 + next(4));
      EXPECT_EQ(ai_recruit_targets(kept, c, slots, weeks, kV, params),
                sorted_pool_targets(kept, c, slots, weeks, kV, params))
          << seed << " " << slots;
    }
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
