/*
 * Converts coaches' ratings into work allowances and pay, and decides which assistants an AI
 * program releases, hires or trades. For the staff moves, staff_margin reduces a budget to one
 * figure and staff_plan supplies the target size and hiring share; plan_staff_moves takes both
 * along with the staff and the market. It returns the moves as lists and changes none of its
 * inputs, so carrying them out is left to the caller. The functions share no state.
 */
#include "engine/league/staff.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/float_order.hpp"

namespace quill {

namespace {
std::int64_t clamp_rating(std::int64_t v) { return std::clamp<std::int64_t>(v, 0, 100); }
// Every salary: within 40,000..8,000,000 dollars, in whole thousands, halves away from zero.
std::int64_t whole_salary(double x) { return round_half_away(std::clamp(x, 40000.0, 8000000.0) / 1000.0) * 1000; }
}  // namespace

std::int32_t staff_pitches(std::int64_t recruiting) {
  // Integer division makes steps: 33 gives 1 + 3993 / 4096 = 1, 34 gives 2 and 68 gives 3.
  return static_cast<std::int32_t>(1 + clamp_rating(recruiting) * 121 / 4096);
}

std::int32_t staff_scouts(std::int64_t scouting) {
  // The second report comes at 50 (2050 / 2048), the third only at 100 (4100 / 2048).
  return static_cast<std::int32_t>(1 + clamp_rating(scouting) * 41 / 2048);
}

std::int32_t staff_picks(std::int64_t development) {
  // Development has no upper clamp here, unlike the other two ratings, so the count is limited
  // before the narrowing cast.
  const std::int64_t picks = 1 + std::max<std::int64_t>(development, 0) / 25;
  return static_cast<std::int32_t>(std::min<std::int64_t>(picks, std::numeric_limits<std::int32_t>::max()));
}

std::int32_t max_training_picks(std::span<const std::int32_t> developments) {
  std::int64_t sum = 0;
  for (const std::int32_t d : developments) sum += staff_picks(d);
  return static_cast<std::int32_t>(std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max()));
}

std::int64_t asking_salary(double mean_rating) {
  return whole_salary(90000.0 * std::exp2((mean_rating - 40.0) / 12.5));
}

std::int64_t head_coach_salary(double mean_rating) { return whole_salary(200000.0 * std::exp2((mean_rating - 38.0) / 7.0)); }

StaffPlan staff_plan(Persona persona) {
  switch (persona) {
    case Persona::Builder: return StaffPlan{4, 0.15};
    case Persona::WinNow: return StaffPlan{5, 0.25};
    case Persona::Frugal: break;
  }
  return StaffPlan{3, 0.10};
}

std::int64_t staff_margin(const Budget& b) {
  std::int64_t m = 0;
  for (const std::int64_t income : {b.tickets, b.conference, b.postseason, b.boosters, b.donors, b.camps}) {
    m = saturating_add(m, income);
  }
  for (const std::int64_t cost : {b.salaries, b.scholarships, b.upkeep, b.travel, b.operations, b.exit_fee}) {
    // INT64_MIN has no positive counterpart, so its negation is held to INT64_MAX instead of
    // overflowing.
    m = saturating_add(m, cost == INT64_MIN ? INT64_MAX : -cost);
  }
  return m;
}

StaffMoves plan_staff_moves(std::int64_t margin, const StaffPlan& plan, std::span<const StaffEntry> staff,
                            std::span<const StaffEntry> market) {
  constexpr std::size_t kKeptWhenLosing = 3;
  constexpr double kTradeGain = 8.0;
  StaffMoves out;
  // 1. losing money: the dearest go until three are left; no hires, no trade
  if (margin < 0) {
    if (staff.size() > kKeptWhenLosing) {
      std::vector<StaffEntry> by_pay(staff.begin(), staff.end());
      // With five assistants the first two in this order go; equal salaries keep the staff's
      // order.
      std::stable_sort(by_pay.begin(), by_pay.end(),
                       [](const StaffEntry& a, const StaffEntry& b) { return a.salary > b.salary; });
      for (std::size_t i = 0; i < staff.size() - kKeptWhenLosing; ++i) out.releases.push_back(by_pay[i].id);
    }
    return out;
  }
  // 2. hires: the best free agent the budget still covers, until the staff is full
  std::vector<StaffEntry> pool(market.begin(), market.end());
  // A margin of 1,000,000 at a share of 0.15 gives 150,000, which the hires and the trade draw on
  // together.
  std::int64_t budget = static_cast<std::int64_t>(static_cast<double>(margin) * plan.hiring_share);
  while (static_cast<std::int64_t>(staff.size() + out.hires.size()) < plan.staff_size && !pool.empty()) {
    // The first entry that fits is the best affordable one only because the market comes best
    // first.
    const auto pick = std::find_if(pool.begin(), pool.end(), [&](const StaffEntry& e) { return e.salary <= budget; });
    if (pick == pool.end()) break;
    budget -= pick->salary;
    out.hires.push_back(*pick);
    // Removed so that he is neither hired twice nor picked again for the trade.
    pool.erase(pick);
  }
  // 3. one trade of the weakest assistant for a clearly better free agent
  if (staff.empty() || pool.empty()) return out;
  // Looks only at the staff as given, so a coach hired above is not traded away; the first of
  // equal means is taken.
  const auto weakest = std::min_element(staff.begin(), staff.end(),
                                        [](const StaffEntry& a, const StaffEntry& b) { return a.mean < b.mean; });
  const auto better = std::find_if(pool.begin(), pool.end(), [&](const StaffEntry& e) {
    // Only the pay difference is charged: replacing 100,000 by 180,000 needs 80,000 left.
    return e.mean >= weakest->mean + kTradeGain && e.salary - weakest->salary <= budget;
  });
  if (better != pool.end()) {
    out.releases.push_back(weakest->id);
    out.hires.push_back(*better);
  }
  return out;
}

}  // namespace quill
