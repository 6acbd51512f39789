#pragma once
// A program's books for the season just played: the gate, every income and cost line, the
// university's grant with its bail-out, the change of the reserves and the grant of the next
// books. Everything is passed in; nothing is read here.
#include <cstdint>
#include <optional>
#include <span>

#include "engine/league/budget.hpp"
#include "engine/league/enums.hpp"
#include "engine/league/spending.hpp"

namespace quill {

inline constexpr std::int64_t kFreeAgentPool = 150;
inline constexpr std::int64_t kScholarshipCost = 45'000;
inline constexpr std::int64_t kPromotionTravel = 175'000;

// The prize money of a finish: nothing without a national tournament game.
std::int64_t postseason_money(Finish finish);
// capacity x (0.2 + 0.8 x enthusiasm / 100), enthusiasm taken within 0..100, rounded.
std::int64_t booster_gift(std::int64_t capacity, std::int64_t enthusiasm);
// With a promotion ladder the league travels far and wide for a flat 175,000; otherwise
// 60,000 plus 250 a mile of the mean distance to the conference mates, rounded.
std::int64_t travel_cost(bool promotion, double mean_miles);
// A move's fee is paid in five equal yearly parts, from the books of the year it was accepted.
std::int64_t exit_fee_installment(std::int64_t fee, std::int64_t accepted_year, std::int64_t year);
// To the nearest thousand, halves up.
std::int64_t round_to_thousand(std::int64_t amount);
// The grant of a program's first books, or after a bail-out: 150,000 plus its shortfall
// before upkeep.
std::int64_t fresh_grant(std::int64_t net, std::int64_t upkeep);

// The university's part in a program's books: the grant (the stored one, or a fresh one before
// the first books), the bail-out that keeps the reserves from going below 0, the change of the
// reserves, and the next books' grant: afresh after a bail-out, else less a quarter of every
// dollar of net above 250,000.
struct GrantOutcome {
  std::int64_t grant = 0;
  std::int64_t bail_out = 0;
  std::int64_t reserves_change = 0;
  std::int64_t next_grant = 0;
  friend bool operator==(const GrantOutcome&, const GrantOutcome&) = default;
};
GrantOutcome settle_grant(std::int64_t net, std::int64_t upkeep, std::optional<std::int64_t> grant,
                          std::int64_t reserves);

struct BookInputs {
  std::int64_t prestige = 0;
  std::int64_t wins = 0;
  std::int64_t losses = 0;
  Finish finish = Finish::None;
  std::int64_t home_games = 0;  // played at home, neutral sites not counted
  std::span<const FacilityLevel> facilities;  // the first of a kind counts
  double conference_prestige = 0.0;           // the mean over its members
  std::int64_t travel = 0;
  std::int64_t boosters = 0;              // this year's gifts
  std::int64_t salaries = 0;
  std::int64_t scholarship_players = 0;   // rostered players of an earlier class
  std::int64_t exit_fee = 0;              // this year's installments
  std::optional<std::int64_t> grant;      // none before the first books
  std::int64_t reserves = 0;
};

struct ClosedBooks {
  Budget books;            // allocations and projects 0
  double demand = 0.0;     // per home game, unrounded (the spending plan reads it)
  std::int64_t net = 0;    // every income line but the university's, less every cost
  GrantOutcome grant;
};

ClosedBooks close_books(std::int64_t year, const BookInputs& in);

}  // namespace quill
