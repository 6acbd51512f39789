#pragma once
// A program's books of one offseason and what its two allocations buy: the development input
// of player growth, and the extra weekly pitches and scouting reports of the recruiting money.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace quill {

// One `budgets` row. Money in whole dollars; only `ticket_price` is in cents.
struct Budget {
  std::int64_t year = 0;
  // income
  std::int64_t conference = 0;
  std::int64_t tickets = 0;
  std::int64_t postseason = 0;
  std::int64_t boosters = 0;
  std::int64_t donors = 0;
  std::int64_t camps = 0;
  std::int64_t university = 0;
  // fixed costs
  std::int64_t salaries = 0;
  std::int64_t scholarships = 0;
  std::int64_t upkeep = 0;
  std::int64_t travel = 0;
  std::int64_t operations = 0;
  std::int64_t exit_fee = 0;
  // allocations
  std::int64_t development = 0;
  std::int64_t recruiting = 0;
  std::int64_t projects = 0;
  // the gate of the season just played
  std::int64_t home_games = 0;
  std::int64_t demand = 0;
  std::int64_t fans = 0;
  std::int64_t ticket_price = 0;
  friend bool operator==(const Budget&, const Budget&) = default;
};

// A year's books with the reserves the program had after them.
struct BudgetHistoryRow {
  Budget books;
  std::int64_t reserves = 0;
  friend bool operator==(const BudgetHistoryRow&, const BudgetHistoryRow&) = default;
};

// Walks back from today's reserves: the newest row shows them, and each older row the
// reserves before the newer row's income came in and its costs and allocations went out.
// Sums saturate rather than wrap on damaged figures. Oldest first, as given.
std::vector<BudgetHistoryRow> budget_history(std::span<const Budget> oldest_first, std::int64_t reserves);

// The newest books, and the books of the year before them when there is no gap.
struct CurrentBooks {
  std::optional<Budget> current;
  std::optional<Budget> previous;
};
CurrentBooks current_books(std::span<const Budget> oldest_first);

// round(20 + 60 (1 - e^-((d / 300000)^0.68))) for d >= 1, else 20: 20 to 80.
std::int32_t development_budget_effect(std::int64_t development);
// min(max(recruiting, 0) / 100000, 10): extra pitches a week for the head coach.
std::uint32_t bonus_pitches(std::int64_t recruiting);
// min(max(recruiting, 0) / 150000, 6): extra scouting reports a week.
std::uint32_t bonus_scouts(std::int64_t recruiting);
// 1 + 0.2 t, t = (0.3 effect + 0.7 staff - 50) / 30 within [-1, 1]: 0.8 to 1.2.
double development_multiplier(std::int32_t effect, std::int32_t staff);

// What a new split costs the reserves: (development + recruiting) - (old development + old
// recruiting), or none when a sum does not fit 64 bits.
std::optional<std::int64_t> allocation_delta(std::int64_t development, std::int64_t recruiting,
                                             std::int64_t old_development, std::int64_t old_recruiting);

}  // namespace quill
