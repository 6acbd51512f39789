#include "engine/league/spending.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace quill {
namespace {

using K = FacilityKind;

std::vector<FacilityLevel> all_at(std::int64_t level, std::int64_t age = 5) {
  return {{age, level, K::Arena}, {age, level, K::LockerRoom}, {age, level, K::Practice},
          {age, level, K::Performance}, {age, level, K::Upgrades}};
}

TEST(Spending, ProjectPrices) {
  EXPECT_EQ(project_price(K::Arena, 1, false), 4'000'000);
  EXPECT_EQ(project_price(K::Arena, 1, true), 1'900'000 * 35 / 100);
  EXPECT_EQ(project_price(K::Practice, 0, true), 750'000 * 35 / 100);  // level 0 counts as 1
  EXPECT_EQ(project_price(K::Practice, 7, false), 9'000'000);
}

TEST(Spending, CanStartProject) {
  const auto f = all_at(1, 20);
  const std::vector<K> none;
  EXPECT_TRUE(can_start_project(f, 10'000'000, 0, none, K::Practice, true));
  EXPECT_FALSE(can_start_project(all_at(1, 14), 10'000'000, 0, none, K::Practice, true));
  EXPECT_FALSE(can_start_project(all_at(0, 40), 10'000'000, 0, none, K::Practice, true));
  EXPECT_FALSE(can_start_project({}, 10'000'000, 0, none, K::Practice, true));
  // Builds need the yearly carrying cost to fit the surplus.
  EXPECT_FALSE(can_start_project(f, -1, 0, none, K::Practice, false));
  const std::int64_t increase = (1'500'000 * 35 / 1500 - 750'000 * 35 / 1500) + (112'500 - 37'500);
  EXPECT_TRUE(can_start_project(f, increase, 0, none, K::Practice, false));
  EXPECT_FALSE(can_start_project(f, increase - 1, 0, none, K::Practice, false));
  // The arena also needs the demand to fill half of the added seats.
  EXPECT_FALSE(can_start_project(f, 10'000'000, 5000, none, K::Arena, false));
  EXPECT_TRUE(can_start_project(f, 10'000'000, 5200, none, K::Arena, false));
  EXPECT_FALSE(can_start_project(all_at(5), 100'000'000, 1e9, none, K::Arena, false));
  // Busy kinds are skipped either way.
  const std::vector<K> busy = {K::Practice};
  EXPECT_FALSE(can_start_project(f, 10'000'000, 0, busy, K::Practice, true));
  EXPECT_FALSE(can_start_project(f, 10'000'000, 0, busy, K::Practice, false));
}

TEST(Spending, PlanAmounts) {
  // Scaled down to the reserves: nothing left over.
  SpendingPlan p = plan_program_spending(Persona::WinNow, 10'000'000, 3'000'000, 0, all_at(5), {});
  EXPECT_EQ(p.development, 1'600'000);
  EXPECT_EQ(p.recruiting, 1'400'000);
  EXPECT_FALSE(p.project);
  // A negative surplus spends nothing but can still renovate from reserves.
  p = plan_program_spending(Persona::Builder, -500'000, 50'000'000, 0, all_at(3, 30), {});
  ASSERT_TRUE(p.project);
  EXPECT_TRUE(p.project->renovation);
  EXPECT_EQ(p.project->kind, K::Arena);  // order A: equal levels keep kind order
}

TEST(Spending, BuilderSavesTheRest) {
  // Left 9,000,000 with no possible project: keep 8,000,000, spare 1,000,000, extra 200,000.
  const SpendingPlan p = plan_program_spending(Persona::Builder, 0, 9'000'000, 0, all_at(5), {});
  EXPECT_FALSE(p.project);
  EXPECT_EQ(p.development, 125'000);
  EXPECT_EQ(p.recruiting, 75'000);
}

TEST(Spending, OlderFacilitiesRenovateFirst) {
  std::vector<FacilityLevel> f = {{20, 3, K::Arena}, {25, 2, K::Practice}, {5, 5, K::LockerRoom},
                                  {5, 5, K::Performance}, {5, 5, K::Upgrades}};
  const SpendingPlan p = plan_program_spending(Persona::Builder, 0, 100'000'000, 0, f, {});
  ASSERT_TRUE(p.project);
  EXPECT_EQ(*p.project, (PlannedProject{K::Practice, true}));
}

TEST(Spending, FrugalCannotAffordItsWish) {
  // The only passing candidate is a practice build priced 1,500,000; x 2.0 exceeds left.
  std::vector<FacilityLevel> f = {{5, 5, K::Arena}, {5, 5, K::LockerRoom}, {5, 1, K::Practice},
                                  {5, 5, K::Performance}, {5, 5, K::Upgrades}};
  const SpendingPlan p = plan_program_spending(Persona::Frugal, 1'000'000, 2'500'000 + 350'000, 0, f, {});
  // Surplus 1,000,000 gives 200,000 + 150,000, leaving 2,500,000.
  EXPECT_FALSE(p.project);
  EXPECT_EQ(p.development, 200'000);
  EXPECT_EQ(p.recruiting, 150'000);
}

}  // namespace
}  // namespace quill
