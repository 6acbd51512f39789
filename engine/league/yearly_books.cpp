/*
 * Closes a program's season in one pass: arena and record give demand, demand and price give the
 * gate, and the gate feeds both ticket income and operating cost. The net is taken before any
 * university money, because settle_grant needs it to size the grant, the bail-out and the next
 * grant. The small money rules above are plain functions of their arguments, and amounts worked
 * out in floating point pass through round_money.
 */
#include "engine/league/yearly_books.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/league/facility_rows.hpp"
#include "engine/league/finance.hpp"

namespace quill {

namespace {

// Indexed by the numeric value of Finish, so the entries must stay in the enum's order and a new
// finish needs its own entry here.
constexpr std::array<std::int64_t, 10> kPostseasonMoney = {0,       0,       60'000,  120'000, 220'000,
                                                           360'000, 520'000, 700'000, 850'000, 1'050'000};

// Rounded half away from zero; beyond the 64-bit range the nearer limit (not a number: 0).
std::int64_t round_money(double x) {
  // 2^63 is exact as a double while the largest 64-bit integer is not, so the upper test is >= and
  // the lower one, where -2^63 itself fits, is <.
  constexpr double kTop = 9223372036854775808.0;  // 2^63
  const double r = std::round(x);
  if (std::isnan(r)) return 0;
  if (r >= kTop) return std::numeric_limits<std::int64_t>::max();
  if (r < -kTop) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(r);
}

// Null when the program has none of that kind; callers then count it as level 0.
const FacilityLevel* first_of(std::span<const FacilityLevel> facilities, FacilityKind kind) {
  for (const FacilityLevel& f : facilities) {
    if (f.kind == kind) return &f;
  }
  return nullptr;
}

std::int64_t effective_of(const FacilityLevel* f) { return f ? effective_facility_level(f->level, f->age) : 0; }

}  // namespace

std::int64_t postseason_money(Finish finish) { return kPostseasonMoney[static_cast<std::size_t>(finish)]; }

std::int64_t booster_gift(std::int64_t capacity, std::int64_t enthusiasm) {
  // Enthusiasm 50 gives 0.6 of capacity, 0 still gives 0.2, and 100 gives all of it.
  const double e = static_cast<double>(std::clamp<std::int64_t>(enthusiasm, 0, 100));
  return round_money(static_cast<double>(capacity) * (e * 0.8 / 100.0 + 0.2));
}

std::int64_t travel_cost(bool promotion, double mean_miles) {
  if (promotion) return kPromotionTravel;
  return round_money(60'000.0 + 250.0 * mean_miles);
}

std::int64_t exit_fee_installment(std::int64_t fee, std::int64_t accepted_year, std::int64_t year) {
  const std::int64_t since = year - accepted_year;
  // A fee accepted in 2030 is charged in the books of 2030 through 2034.
  return since >= 0 && since <= 4 ? fee / 5 : 0;
}

std::int64_t round_to_thousand(std::int64_t amount) {
  // Floor division, so that halves go up for negative amounts too.
  const std::int64_t shifted = amount + 500;
  std::int64_t q = shifted / 1000;
  // Division truncates towards zero, so a negative remainder means one step further down: -1,700
  // shifts to -1,200, q goes from -1 to -2, and the result is -2,000. For -1,500 the remainder is
  // 0 and the result is -1,000.
  if (shifted % 1000 < 0) --q;
  return q * 1000;
}

std::int64_t fresh_grant(std::int64_t net, std::int64_t upkeep) {
  // The net already has upkeep taken out, so adding it back leaves the shortfall without it: net
  // -400,000 with upkeep 100,000 gives 150,000 + 300,000 = 450,000.
  return round_to_thousand(150'000 + std::max<std::int64_t>(0, -(net + upkeep)));
}

GrantOutcome settle_grant(std::int64_t net, std::int64_t upkeep, std::optional<std::int64_t> grant,
                          std::int64_t reserves) {
  GrantOutcome out;
  // A stored grant of 0 is still a stored grant; a fresh one is made just when the optional is
  // empty.
  out.grant = grant ? *grant : fresh_grant(net, upkeep);
  const std::int64_t after = reserves + net + out.grant;
  // Reserves 100,000, net -500,000 and grant 150,000 leave -250,000; the bail-out covers that, the
  // change is -100,000 and the reserves end at 0.
  out.bail_out = std::max<std::int64_t>(0, -after);
  out.reserves_change = net + out.grant + out.bail_out;
  if (after < 0) {
    out.next_grant = fresh_grant(net, upkeep);
  } else {
    // A net of 650,000 takes 100,000 off the next grant, which stops at 0.
    const std::int64_t q = std::max<std::int64_t>(0, net - 250'000) / 4;
    out.next_grant = round_to_thousand(std::max<std::int64_t>(0, out.grant - q));
  }
  return out;
}

ClosedBooks close_books(std::int64_t year, const BookInputs& in) {
  ClosedBooks out;
  Budget& b = out.books;
  b.year = year;
  const double p = static_cast<double>(in.prestige);

  // 1. the arena: seats and condition
  const FacilityLevel* arena = first_of(in.facilities, FacilityKind::Arena);
  // Without an arena, seats and condition are those of level 0 and age 0.
  const std::int64_t seats = arena_seats(arena ? arena->level : 0);
  const FacilityCondition condition = facility_condition(arena ? arena->age : 0);

  // 2. the record
  const double win_share =
      static_cast<double>(in.wins) / static_cast<double>(std::max<std::int64_t>(in.wins + in.losses, 1));

  // 3. the gate: demand and fans per home game, the price with its upgrades
  const double demand = ticket_demand(in.prestige, win_share, condition);
  const double fans = std::min(demand, static_cast<double>(seats));
  const double attendance = fans * static_cast<double>(in.home_games);
  // Prestige 50 with effective upgrades of 3 gives 5 + 9.5 + 6 = 20.50 a seat.
  const double price =
      static_cast<double>(std::max<std::int64_t>(in.prestige, 0)) * 0.1 + 9.5 +
      2.0 * static_cast<double>(effective_of(first_of(in.facilities, FacilityKind::Upgrades)));

  // 4. income
  b.conference = base_budget(in.conference_prestige);
  b.tickets = round_money(attendance * price);
  b.postseason = postseason_money(in.finish);
  b.boosters = in.boosters;
  // A .500 record multiplies by exactly 1, a winless one by 0.5, an unbeaten one by 1.5.
  b.donors = round_money((4'000.0 * p + 20'000.0) * (win_share + 0.5));
  std::int64_t levels = 0;
  for (FacilityKind kind : {FacilityKind::Arena, FacilityKind::LockerRoom, FacilityKind::Practice,
                            FacilityKind::Performance, FacilityKind::Upgrades}) {
    levels += effective_of(first_of(in.facilities, kind));
  }
  b.camps = 25'000 + 2'500 * in.prestige + 15'000 * levels;

  // 5. costs
  b.salaries = in.salaries;
  b.scholarships = kScholarshipCost * in.scholarship_players;
  // Upkeep follows the stored level; age, which enters the effective levels above, plays no part.
  for (const FacilityLevel& f : in.facilities) b.upkeep += facility_upkeep(f.kind, f.level);
  b.travel = in.travel;
  b.operations = round_money(attendance * 3.0);
  b.exit_fee = in.exit_fee;

  // 6. the net, the grant and the bail-out
  out.net = b.tickets + b.conference + b.postseason + b.boosters + b.donors + b.camps - b.salaries - b.scholarships -
            b.operations - b.upkeep - b.travel - b.exit_fee;
  // Must follow the net and the upkeep sum, since both are inputs to the grant.
  out.grant = settle_grant(out.net, b.upkeep, in.grant, in.reserves);
  b.university = out.grant.grant + out.grant.bail_out;

  // 7. the gate as kept
  b.home_games = in.home_games;
  b.demand = round_money(demand);
  b.fans = round_money(fans);
  // Kept in hundredths, so 20.50 is stored as 2050.
  b.ticket_price = round_money(price * 100.0);
  out.demand = demand;
  return out;
}

}  // namespace quill
