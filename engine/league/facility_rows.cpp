/*
 * Builds the budget page's facility rows from levels, ages, projects, past builds and yearly
 * books. build_facility_rows drives the work: it looks up a facility's open project and finished
 * build by stored kind text, then fills the row in numbered steps. Age lowers the effective level,
 * which feeds the effect, while seats, upkeep and payback go by the level as built. Sections on
 * decay, renovation and the next level are left empty while a project is open. Nothing is kept
 * between calls.
 */
#include "engine/league/facility_rows.hpp"

#include <algorithm>
#include <limits>

#include "common/float_order.hpp"

namespace quill {

namespace {

// Must match the last index of ARENA_SEATS, because arena_seats clamps to it before indexing.
constexpr std::int64_t kTopLevel = 5;
constexpr std::int64_t kOneYearBuildLimit = 3'000'000;

double seats(std::int64_t level) { return static_cast<double>(arena_seats(level)); }

// Ticket money of the seats a level added over the level below, for one season's gate.
double added_seat_money(double price, double home_games, double demand, std::int64_t level) {
  // Counts just the seats that demand fills beyond the level below. With 2400 seats below, demand
  // for 3000 and room for them, 600 count; at a 20 dollar ticket and 15 home games that is 17 x 15
  // x 600 = 153,000. Demand under the old capacity gives 0, as does a level above the top, where
  // both seat counts are equal.
  const double added = std::max(std::min(demand, seats(std::min(level, kTopLevel))) - seats(std::min(level - 1, kTopLevel)), 0.0);
  return (price - 3.0) * home_games * added;
}

const CompletedBuild* build_of(std::span<const CompletedBuild> builds, FacilityKind kind, std::int64_t level) {
  for (const CompletedBuild& b : builds) {
    // Returns the first match in the order given. The pointer refers into the caller's span and
    // must not outlive it.
    if (b.kind == facility_kind_name(kind) && b.to_level == level) return &b;
  }
  return nullptr;
}

const OpenProject* project_of(std::span<const OpenProject> open, FacilityKind kind) {
  for (const OpenProject& p : open) {
    if (p.kind == facility_kind_name(kind)) return &p;
  }
  return nullptr;
}

// Payback is worked out just for these two kinds, the ones payback_of has a revenue formula for.
bool earns(FacilityKind kind) { return kind == FacilityKind::Arena || kind == FacilityKind::Upgrades; }

// The net money the current level has brought back, season by season from its opening.
FacilityPayback payback_of(const CompletedBuild& build, FacilityKind kind, std::int64_t level,
                           std::span<const Budget> books) {
  FacilityPayback p{build.cost, 0, std::nullopt};
  // Just the upkeep this level adds over the one below is charged against its returns.
  const std::int64_t extra_upkeep = saturating_sub(facility_upkeep(kind, level), facility_upkeep(kind, level - 1));
  for (const Budget& b : books) {
    // Books from before the opening, or without home games, are skipped whole: they add no revenue
    // and charge no upkeep.
    if (b.year < build.ready_year || b.home_games <= 0) continue;
    const double games = static_cast<double>(b.home_games);
    // The price is stored in cents. For upgrades, one level is worth 2 dollars per fan and game:
    // 15 games before 4000 fans bring 120,000.
    const double revenue =
        kind == FacilityKind::Arena
            ? added_seat_money(static_cast<double>(b.ticket_price) / 100.0, games, static_cast<double>(b.demand), level)
            : games * static_cast<double>(b.fans) * 2.0;
    // Saturating arithmetic holds extreme figures at the integer limits instead of overflowing.
    p.returned = saturating_sub(saturating_add(p.returned, round_half_away(revenue)), extra_upkeep);
    // Set once, so later losing seasons do not move it. This is why the books must come oldest
    // first.
    if (!p.paid_year && p.returned >= p.cost) p.paid_year = b.year;
  }
  return p;
}

FacilityNextLevel next_level_of(FacilityKind kind, std::int64_t level, std::int64_t year,
                                const std::optional<TicketFigures>& gate) {
  const std::int64_t n = level + 1;
  FacilityNextLevel next;
  next.level = n;
  next.cost = build_cost(kind, n);
  // The price sets the building time: a cost of exactly 3,000,000 is ready next year, one dollar
  // more takes a second year.
  next.ready_year = year + build_years(next.cost);
  next.upkeep = facility_upkeep(kind, n);
  if (kind == FacilityKind::Arena) next.capacity = arena_seats(n);
  // A new level has no age: its effect is the nominal one.
  next.effect = facility_effect(kind, n);
  if (gate) {
    if (kind == FacilityKind::Arena) {
      // Measured against the seats at the current level: fans already seated are not new, and low
      // demand gives 0 rather than a negative number.
      next.new_fans = round_half_away(std::max(std::min(gate->demand, seats(n)) - seats(level), 0.0));
    }
    next.gain = facility_upgrade_gain(kind, level, *gate);
  }
  // A gain of zero or less never pays back, so the field stays empty; the test also prevents a
  // division by zero. A cost of 1,000,000 with a gain of 300,000 gives 3 + 1 = 4 seasons.
  if (next.gain && *next.gain > 0) {
    // ceil(cost / gain), without the overflow of cost + gain - 1
    next.payback_seasons = next.cost / *next.gain + (next.cost % *next.gain != 0 ? 1 : 0);
  }
  return next;
}

}  // namespace

std::int64_t facility_age_penalty(std::int64_t age) {
  if (age >= 25) return 2;
  if (age >= 15) return 1;
  return 0;
}

std::int64_t effective_facility_level(std::int64_t level, std::int64_t age) {
  return std::max<std::int64_t>(level - facility_age_penalty(age), 0);
}

std::int64_t arena_seats(std::int64_t level) {
  return ARENA_SEATS[static_cast<std::size_t>(std::clamp<std::int64_t>(level, 0, kTopLevel))];
}

double facility_growth_factor(std::int64_t level) {
  // Level 2 is neutral at 1.0; level 0 slows growth to 0.84 and level 5 raises it to 1.24. Just
  // the upper end is capped.
  return 1.0 + 0.08 * static_cast<double>(std::min(level, kTopLevel) - 2);
}

std::int64_t build_years(std::int64_t cost) { return cost <= kOneYearBuildLimit ? 1 : 2; }

FacilityEffect facility_effect(FacilityKind kind, std::int64_t level) {
  FacilityEffect e;
  // At level 0 the matching field is still set, for example an appeal of 0, so an empty field
  // means the kind has no such effect, not that it is weak.
  switch (kind) {
    case FacilityKind::Practice:
    case FacilityKind::Performance: e.growth = facility_growth_factor(level); break;
    case FacilityKind::LockerRoom: e.appeal = static_cast<std::int32_t>(3 * std::min(level, kTopLevel)); break;
    case FacilityKind::Upgrades: e.ticket = 2.0 * static_cast<double>(level); break;
    case FacilityKind::Arena: break;
  }
  return e;
}

std::optional<TicketFigures> ticket_gate(const std::optional<Budget>& latest) {
  if (!latest || latest->home_games <= 0) return std::nullopt;
  // Limited before the narrowing cast, which would otherwise wrap a huge count to a small one.
  const auto games = static_cast<std::uint32_t>(std::min<std::int64_t>(latest->home_games, std::numeric_limits<std::uint32_t>::max()));
  return TicketFigures{static_cast<double>(latest->demand), static_cast<double>(latest->fans),
                       static_cast<double>(latest->ticket_price) / 100.0, games};
}

std::vector<FacilityRow> build_facility_rows(std::span<const FacilityAge> facilities, std::span<const OpenProject> open,
                                             std::span<const CompletedBuild> builds, std::span<const Budget> books,
                                             std::int64_t year, const std::optional<TicketFigures>& gate) {
  std::vector<FacilityRow> rows;
  rows.reserve(facilities.size());
  for (const FacilityAge& f : facilities) {
    const FacilityKind k = f.kind;
    const std::int64_t l = f.level;
    const std::int64_t a = f.age;
    FacilityRow row;
    // 1. condition, effective level, opening year, label
    row.kind = k;
    row.label = facility_kind_label(k);
    row.level = l;
    row.opened_year = year - a;
    row.condition = facility_condition(a);
    // A level 3 facility aged 16 counts as 2, and aged 25 as 1. The built level stays in
    // row.level.
    row.effective = effective_facility_level(l, a);
    // 2. the project under way
    if (const OpenProject* p = project_of(open, k)) {
      row.building = FacilityBuilding{p->to_level, p->ready_year};
      row.renovating = p->renovation;
    }
    // 3. seats and upkeep
    if (k == FacilityKind::Arena) row.capacity = arena_seats(std::min(l, kTopLevel));
    row.upkeep = facility_upkeep(k, l);
    // 4. the effect at the effective level
    row.effect = facility_effect(k, row.effective);
    // 5. what the current level earned in the latest books
    if (l >= 1 && gate) {
      if (k == FacilityKind::Arena) {
        // Uses the built level, since aging takes no seats away; the upgrades below earn by the
        // effective level.
        row.earned = round_half_away(added_seat_money(gate->ticket_price, static_cast<double>(gate->home_games), gate->demand, l));
      } else if (k == FacilityKind::Upgrades) {
        const std::int64_t per_level = round_half_away(2.0 * static_cast<double>(gate->home_games) * gate->fans);
        std::int64_t earned = 0;
        if (__builtin_mul_overflow(row.effective, per_level, &earned)) {
          // The effective level is never negative, so the sign of per_level alone tells which
          // limit the overflow passed.
          earned = per_level < 0 ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
        }
        row.earned = earned;
      }
    }
    // 6. how far the build of the current level has paid back
    if (earns(k)) {
      if (const CompletedBuild* b = build_of(builds, k, l)) row.payback = payback_of(*b, k, l, books);
    }
    // 7. nothing more while a project is under way
    if (!row.building) {
      // 8. the next loss of a level from age
      if (l >= 1 && a >= 25) row.decay_year = year + 5 - ((a - 25) % 5);
      // 9. a renovation of a dated or worn facility
      if (l >= 1 && (row.condition == FacilityCondition::Dated || row.condition == FacilityCondition::Worn)) {
        row.renovation = FacilityRenovation{project_price(k, l, true), year + 1};
      }
      // 10. the next level
      if (l < kTopLevel) row.next = next_level_of(k, l, year, gate);
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace quill
