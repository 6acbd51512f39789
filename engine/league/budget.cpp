/*
 * Works on a program's yearly books: it rebuilds past reserves, picks the current and previous
 * year, and turns the development and recruiting money into game effects. Amounts out of range are
 * clamped, saturated or reported as no value instead of wrapping.
 */
#include "engine/league/budget.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/float_order.hpp"
#include "engine/math/exp.hpp"

namespace quill {

namespace {

std::int64_t sat_sum(std::initializer_list<std::int64_t> values) {
  std::int64_t s = 0;
  for (const std::int64_t v : values) s = saturating_add(s, v);
  return s;
}

std::int32_t saturate_i32(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

std::vector<BudgetHistoryRow> budget_history(std::span<const Budget> oldest_first, std::int64_t reserves) {
  std::vector<BudgetHistoryRow> out(oldest_first.size());
  std::int64_t r = reserves;
  // Runs newest to oldest because only today's reserves are known. With reserves of 100, income of
  // 50 and spending of 30, the row before shows 100 - 50 + 30 = 80.
  for (std::size_t i = oldest_first.size(); i-- > 0;) {
    const Budget& b = oldest_first[i];
    out[i] = BudgetHistoryRow{b, r};
    const std::int64_t income = sat_sum({b.conference, b.tickets, b.postseason, b.boosters, b.donors, b.camps, b.university});
    const std::int64_t spent = sat_sum({b.salaries, b.scholarships, b.upkeep, b.travel, b.operations, b.exit_fee,
                                        b.development, b.recruiting, b.projects});
    r = saturating_add(saturating_sub(r, income), spent);
  }
  return out;
}

CurrentBooks current_books(std::span<const Budget> oldest_first) {
  CurrentBooks out;
  if (oldest_first.empty()) return out;
  out.current = oldest_first.back();
  if (oldest_first.size() >= 2) {
    const Budget& before = oldest_first[oldest_first.size() - 2];
    // The limit check comes first so that year + 1 cannot overflow. Books for 2028 and 2030 leave
    // previous empty.
    if (before.year < std::numeric_limits<std::int64_t>::max() && out.current->year == before.year + 1) out.previous = before;
  }
  return out;
}

std::int32_t development_budget_effect(std::int64_t development) {
  // Amounts below 1 become 0, which keeps a negative base out of pow and yields exactly 20. An
  // amount of 300000 gives 20 + 60 * (1 - 1/e), about 57.9, so 58.
  const double d = development >= 1 ? static_cast<double>(development) : 0.0;
  const double v = 20.0 + 60.0 * (1.0 - math::exp(-std::pow(d / 300000.0, 0.68)));
  return saturate_i32(round_half_away(v));
}

std::uint32_t bonus_pitches(std::int64_t recruiting) {
  // Integer division drops the remainder: 250000 buys 2, and from 1000000 on it stays at 10.
  return static_cast<std::uint32_t>(std::min<std::int64_t>(std::max<std::int64_t>(recruiting, 0) / 100000, 10));
}

std::uint32_t bonus_scouts(std::int64_t recruiting) {
  return static_cast<std::uint32_t>(std::min<std::int64_t>(std::max<std::int64_t>(recruiting, 0) / 150000, 6));
}

double development_multiplier(std::int32_t effect, std::int32_t staff) {
  // Effect 58 and staff 60 give (17.4 + 42 - 50) / 30, about 0.313, for a multiplier of about
  // 1.063.
  const double t = std::clamp((0.3 * effect + 0.7 * staff - 50.0) / 30.0, -1.0, 1.0);
  return 1.0 + 0.2 * t;
}

std::optional<std::int64_t> allocation_delta(std::int64_t development, std::int64_t recruiting,
                                             std::int64_t old_development, std::int64_t old_recruiting) {
  std::int64_t total = 0, old_total = 0, delta = 0;
  // The builtin returns true on overflow, so an oversized total gives none even if the difference
  // would fit.
  if (__builtin_add_overflow(development, recruiting, &total)) return std::nullopt;
  if (__builtin_add_overflow(old_development, old_recruiting, &old_total)) return std::nullopt;
  if (__builtin_sub_overflow(total, old_total, &delta)) return std::nullopt;
  return delta;
}

}  // namespace quill
