/*
 * Decides how a program splits its money between development, recruiting and at most one facility
 * project. plan_program_spending takes shares of the surplus, limits them to the reserves, then
 * walks a ranked list of projects, asking can_start_project whether each is allowed and
 * project_price what it costs. A fifth of what is still spare at the end goes back to the two
 * budgets. The persona row supplies the shares, the caution and the building taste; nothing is
 * kept between calls.
 */
#include "engine/league/spending.hpp"

#include <algorithm>
#include <array>

#include "common/float_order.hpp"
#include "engine/league/finance.hpp"

namespace quill {

namespace {

struct PersonaRow {
  double development;
  double recruiting;
  // A project is started only if the money left covers its price times this factor.
  double margin;
  std::int64_t base_reserve;
  // Settles the building order between facilities of equal level.
  std::array<FacilityKind, 5> priority;
};

const PersonaRow& persona_row(Persona p) {
  using K = FacilityKind;
  static const std::array<PersonaRow, 3> kRows = {{
      {0.25, 0.15, 1.0, 8'000'000, {K::Arena, K::Practice, K::LockerRoom, K::Performance, K::Upgrades}},
      {0.40, 0.35, 1.3, 1'500'000, {K::Performance, K::Practice, K::LockerRoom, K::Upgrades, K::Arena}},
      {0.20, 0.15, 2.0, 6'000'000, {K::Upgrades, K::Performance, K::LockerRoom, K::Practice, K::Arena}},
  }};
  // Rows are found by the enumerator's value, so their order must follow Persona and a new persona
  // needs a row.
  return kRows[static_cast<std::size_t>(p)];
}

const FacilityLevel* entry_of(std::span<const FacilityLevel> facilities, FacilityKind kind) {
  for (const FacilityLevel& f : facilities)
    if (f.kind == kind) return &f;
  return nullptr;
}

std::int64_t level_of(std::span<const FacilityLevel> facilities, FacilityKind kind) {
  const FacilityLevel* e = entry_of(facilities, kind);
  // A facility without an entry counts as level 0, not yet built.
  return e ? e->level : 0;
}

// A fifteenth of the renovation price of level x: the yearly carrying cost of having it.
std::int64_t carrying(FacilityKind kind, std::int64_t level) { return build_cost(kind, level) * 35 / 1500; }

}  // namespace

std::int64_t project_price(FacilityKind kind, std::int64_t level, bool renovation) {
  // Multiplying before dividing keeps the integer result exact to the unit: a cost of 1,000,000
  // gives 350,000.
  if (renovation) return build_cost(kind, std::clamp<std::int64_t>(level, 1, 5)) * 35 / 100;
  return build_cost(kind, std::min<std::int64_t>(level + 1, 5));
}

bool can_start_project(std::span<const FacilityLevel> facilities, std::int64_t surplus, double demand,
                       std::span<const FacilityKind> busy, FacilityKind kind, bool renovation) {
  const FacilityLevel* e = entry_of(facilities, kind);
  if (renovation) {
    if (!e || e->level == 0 || e->age <= 14) return false;
  } else {
    const std::int64_t l = e ? e->level : 0;
    // Also keeps l + 1 within the levels that the seat table is read for below.
    if (l >= 5) return false;
    // The yearly burden of the next level is the rise in carrying cost plus the rise in upkeep,
    // and the surplus must cover it. Level 0 carries nothing.
    std::int64_t increase = carrying(kind, l + 1) - (l >= 1 ? carrying(kind, l) : 0);
    increase += facility_upkeep(kind, l + 1) - facility_upkeep(kind, l);
    if (increase > surplus) return false;
    if (kind == FacilityKind::Arena) {
      const auto seats = static_cast<double>(ARENA_SEATS[static_cast<std::size_t>(l)]);
      const auto next = static_cast<double>(ARENA_SEATS[static_cast<std::size_t>(l + 1)]);
      // Demand must fill at least half of the added seats: going from 5000 to 8000 needs 6500.
      // Written as a negated test, it also refuses a NaN demand.
      if (!(demand - seats >= 0.5 * (next - seats))) return false;
    }
  }
  return std::find(busy.begin(), busy.end(), kind) == busy.end();
}

SpendingPlan plan_program_spending(Persona persona, std::int64_t surplus, std::int64_t reserves, double demand,
                                   std::span<const FacilityLevel> facilities, std::span<const FacilityKind> busy) {
  const PersonaRow& row = persona_row(persona);
  const double positive = static_cast<double>(std::max<std::int64_t>(surplus, 0));
  std::int64_t development = saturating_trunc(row.development * positive);
  std::int64_t recruiting = saturating_trunc(row.recruiting * positive);
  const std::int64_t sum = development + recruiting;
  // Both budgets shrink by the same factor when reserves fall short: planned 2,500,000 and
  // 1,500,000 with 2,000,000 in reserve become 1,250,000 and 750,000. Negative reserves give 0 for
  // both, and the divisor of at least 1 covers a sum of 0.
  if (reserves < sum) {
    const double scale = static_cast<double>(std::max<std::int64_t>(reserves, 0)) /
                         static_cast<double>(std::max<std::int64_t>(sum, 1));
    development = saturating_trunc(static_cast<double>(development) * scale);
    recruiting = saturating_trunc(static_cast<double>(recruiting) * scale);
  }
  const std::int64_t left = reserves - (development + recruiting);

  // Renovations favour the highest level, and this listed order breaks ties because the sort is
  // stable.
  std::array<FacilityKind, 5> order_a = {FacilityKind::Arena, FacilityKind::LockerRoom, FacilityKind::Practice,
                                         FacilityKind::Performance, FacilityKind::Upgrades};
  std::stable_sort(order_a.begin(), order_a.end(), [&](FacilityKind x, FacilityKind y) {
    return level_of(facilities, x) > level_of(facilities, y);
  });
  // Building favours the lowest level, with the persona's priority kept among equals.
  std::array<FacilityKind, 5> order_p = row.priority;
  std::stable_sort(order_p.begin(), order_p.end(), [&](FacilityKind x, FacilityKind y) {
    return level_of(facilities, x) < level_of(facilities, y);
  });

  // Candidates run from most to least urgent: renovations from age 25, then those aged 15 to 24,
  // then new levels. The loop below takes the first that fits.
  std::vector<PlannedProject> candidates;
  for (FacilityKind k : order_a) {
    const FacilityLevel* e = entry_of(facilities, k);
    if (e && e->age >= 25) candidates.push_back({k, true});
  }
  for (FacilityKind k : order_a) {
    const FacilityLevel* e = entry_of(facilities, k);
    if (e && e->age >= 15 && e->age <= 24) candidates.push_back({k, true});
  }
  for (FacilityKind k : order_p) candidates.push_back({k, false});

  std::optional<PlannedProject> chosen;
  std::optional<PlannedProject> wanted;
  std::int64_t chosen_price = 0;
  for (const PlannedProject& c : candidates) {
    if (!can_start_project(facilities, surplus, demand, busy, c.kind, c.renovation)) continue;
    const std::int64_t price = project_price(c.kind, level_of(facilities, c.kind), c.renovation);
    // The first project allowed is remembered even when too dear, so that the money for it can be
    // held back.
    if (!wanted) wanted = c;
    if (static_cast<double>(price) * row.margin <= static_cast<double>(left)) {
      chosen = c;
      chosen_price = price;
      break;
    }
  }

  std::int64_t keep = row.base_reserve;
  // When a cheaper project or none was chosen, the reserve grows to what the wanted one would
  // need, margin included.
  if (wanted && wanted != chosen) {
    const std::int64_t price = project_price(wanted->kind, level_of(facilities, wanted->kind), wanted->renovation);
    keep = std::max(keep, saturating_trunc(static_cast<double>(price) * row.margin));
  }
  // With 10,000,000 left, a reserve of 8,000,000 and no project, 2,000,000 is spare and 400,000 is
  // handed out; shares of 0.25 and 0.15 split it into about 250,000 and 150,000.
  const std::int64_t spare = std::max<std::int64_t>(left - (keep + (chosen ? chosen_price : 0)), 0);
  const std::int64_t extra = spare / 5;
  const double shares = row.development + row.recruiting;
  development += saturating_trunc(static_cast<double>(extra) * row.development / shares);
  recruiting += saturating_trunc(static_cast<double>(extra) * row.recruiting / shares);
  return SpendingPlan{development, recruiting, chosen};
}

}  // namespace quill
