/*
 * Turns prestige, facility levels, ticket figures and awards into budgets, demand, upkeep,
 * pledges, wishes and a booster's background line. No function keeps state between calls, but the
 * pledge and the wish advance the caller's Rng, so the order of those calls affects what later
 * draws give. Upgrade gains are priced through the upkeep sum, and demand is scaled by the arena's
 * condition. A background line groups awards by their text and ranks the groups by honour weight.
 */
#include "engine/league/finance.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "common/float_order.hpp"
#include "engine/math/exp.hpp"

namespace quill {

// The limits must stay in rising order, because each test relies on the ones above it having
// failed. An age below zero counts as New.
FacilityCondition facility_condition(std::int64_t age) {
  if (age <= 2) return FacilityCondition::New;
  if (age <= 14) return FacilityCondition::Good;
  if (age <= 24) return FacilityCondition::Dated;
  return FacilityCondition::Worn;
}

double condition_demand_factor(FacilityCondition c) {
  switch (c) {
    case FacilityCondition::New: return 1.1;
    case FacilityCondition::Good: return 1.0;
    case FacilityCondition::Dated: return 0.94;
    case FacilityCondition::Worn: return 0.88;
  }
  // Reached only by a value outside the four enumerators, which then leaves demand unchanged.
  return 1.0;
}

// The budget doubles with every ten points of prestige: 20 gives 250,000 before the floor and 50
// gives 2,000,000. The floor of 400,000 takes over below a prestige of about 26.8.
std::int64_t base_budget(double mean_conference_prestige) {
  const double m = std::clamp(mean_conference_prestige, 0.0, 99.0);
  const double v = 250'000.0 * std::pow(2.0, (m - 20.0) / 10.0);
  const std::int64_t t = saturating_trunc(v);
  // Adding 500 before the whole-number division rounds to the nearest thousand. This works because
  // the clamp keeps the amount above zero; a negative one would round differently.
  const std::int64_t rounded = (t + 500) / 1000 * 1000;
  return std::max<std::int64_t>(rounded, 400'000);
}

// Prestige 50 gives 4,400 + 800 + 20 = 5,220, and a win fraction of 0.5 with a Good arena leaves
// that unchanged. The cubic term adds nothing up to prestige 40.
double ticket_demand(std::int64_t prestige, double win_fraction, FacilityCondition arena) {
  const double p = static_cast<double>(std::clamp<std::int64_t>(prestige, 0, 99));
  const double over = std::max(p - 40.0, 0.0);
  // p and over are whole numbers, so the square and the cube are exact: each term is rounded
  // once, as the formula reads (0.32 x p^2, not (0.32 x p) x p).
  const double base = (80.0 * p + 400.0) + 0.32 * (p * p) + 0.02 * (over * over * over);
  return (win_fraction + 0.5) * base * condition_demand_factor(arena);
}

// Adds the upkeep of all levels up to the present one, not just the last: an arena at level 3
// costs 57,000 + 120,000 + 216,000 = 393,000. Levels above 5 cost the same as 5.
std::int64_t facility_upkeep(FacilityKind kind, std::int64_t level) {
  if (level <= 0) return 0;
  const std::int64_t top = std::min<std::int64_t>(level, 5);
  const auto k = static_cast<std::size_t>(kind);
  std::int64_t sum = 0;
  for (std::int64_t i = 1; i <= top; ++i) {
    const auto li = static_cast<std::size_t>(i);
    // Multiply first: the percentage divided by 100 on its own would truncate to zero.
    sum += FACILITY_BUILD_COSTS[k][li] * UPKEEP_PERCENT[k][li] / 100;
  }
  return sum;
}

// The result is the extra gross less the extra upkeep, and can be negative. At level 5 both seats
// and upkeep stop rising, so an arena gains 0 there. Kinds without a gross formula return empty.
std::optional<std::int64_t> facility_upgrade_gain(FacilityKind kind, std::int64_t level, const TicketFigures& t) {
  const std::int64_t l = std::clamp<std::int64_t>(level, 0, 5);
  std::int64_t gross = 0;
  if (kind == FacilityKind::Upgrades) {
    gross = round_half_away(static_cast<double>(t.home_games) * t.fans * 2.0);
  } else if (kind == FacilityKind::Arena) {
    const double next_seats = static_cast<double>(ARENA_SEATS[static_cast<std::size_t>(std::min<std::int64_t>(l + 1, 5))]);
    const double seats = static_cast<double>(ARENA_SEATS[static_cast<std::size_t>(l)]);
    // Seats count only as far as demand fills them. At level 1, demand 5,000 fills 1,000 of the
    // 2,400 new seats; ten games at a price of 13 gross 100,000, and 120,000 of added upkeep makes
    // the gain -20,000.
    const double added = std::max(std::min(t.demand, next_seats) - seats, 0.0);
    // Reals multiply in this order: another one rounds the other way at a half dollar.
    gross = round_half_away((t.ticket_price - 3.0) * static_cast<double>(t.home_games) * added);
  } else {
    return std::nullopt;
  }
  const std::int64_t extra_upkeep = facility_upkeep(kind, l + 1) - facility_upkeep(kind, l);
  // A gross already saturated at the 64-bit limit stays there rather than wrapping.
  std::int64_t gain = 0;
  if (__builtin_sub_overflow(gross, extra_upkeep, &gain)) return gross < 0 ? INT64_MIN : INT64_MAX;
  return gain;
}

// Rounds to whole thousands twice, before and after standing raises the amount by up to half. With
// prestige 50 and a normal draw of 0 the first amount is 83,000; standing 0.5 makes it 103,750,
// which rounds to 104,000.
std::int64_t booster_pledge(std::int64_t prestige, double standing, Rng& rng) {
  const double n = rng.normal();
  const double p = static_cast<double>(prestige);
  const std::int64_t k = round_half_away(math::exp(0.7 * n) * (1500.0 * p + 8000.0) / 1000.0);
  const double first = static_cast<double>(k) * 1000.0;
  const double s = std::clamp(standing, 0.0, 1.0);
  return round_half_away((1.0 + 0.5 * s) * first / 1000.0) * 1000;
}

Wish draw_booster_wish(std::int64_t prestige, std::span<const std::pair<FacilityKind, std::int64_t>> facilities,
                       Rng& rng) {
  // One draw splits the wishes: 40% a project, 15% a conference title, 20% a postseason goal set
  // by prestige, and 25% a number of wins.
  const double u = rng.uniform();
  if (u < 0.4) {
    double total = 0.0;
    std::vector<double> weights;
    weights.reserve(facilities.size());
    for (const auto& [kind, level] : facilities) {
      (void)kind;
      // Lower levels are likelier to be picked: levels 2 and 4 weigh 3 and 1, so the first is
      // picked three times in four. Full facilities weigh nothing, and when all are full, or none
      // are given, the wish becomes a conference title.
      const double w = level >= 5 ? 0.0 : static_cast<double>(5 - level);
      weights.push_back(w);
      total += w;
    }
    if (total > 0.0) return wish_project(facilities[rng.pick_weighted(weights)].first);
    return wish_of(WishKind::ConferenceTitle);
  }
  if (u < 0.55) return wish_of(WishKind::ConferenceTitle);
  if (u < 0.75) return wish_of(prestige >= 55 ? WishKind::FinalFour : WishKind::Postseason);
  // Prestige 50 asks for 22 wins, and the cap of 28 is reached at 91. The lower bound of 0 keeps a
  // negative count from wrapping in the unsigned cast.
  const std::int64_t n = std::min<std::int64_t>(prestige / 7 + 15, 28);
  return wish_wins(static_cast<std::uint32_t>(std::max<std::int64_t>(n, 0)));
}

// The team number matters only for All-American, where anything but 1 or 2 weighs 3.
// All-Conference ignores the national flag.
double honor_weight(AwardKind kind, bool national, std::uint8_t team) {
  switch (kind) {
    case AwardKind::PlayerOfYear: return national ? 10 : 4;
    case AwardKind::DefensivePlayerOfYear: return national ? 6 : 2;
    case AwardKind::FreshmanOfYear: return national ? 4 : 1;
    case AwardKind::SixthMan: return national ? 2 : 1;
    case AwardKind::AllAmerican: return team == 1 ? 6 : (team == 2 ? 4 : 3);
    case AwardKind::AllConference: return 2;
    case AwardKind::AllDefense: return national ? 3 : 1;
    case AwardKind::PositionAward: return national ? 3 : 1;
  }
  return 0;
}

// This text is also the key by which booster_background groups awards, so a change in wording can
// merge or split groups. The team number is left out, which lets first and second team
// All-American honours count together.
std::string award_honor_text(const AwardHonor& h) {
  const std::string& c = h.conference;
  switch (h.kind) {
    case AwardKind::PlayerOfYear: return h.national ? "National Player of the Year" : fmt::format("{} Player of the Year", c);
    case AwardKind::DefensivePlayerOfYear:
      return h.national ? "National Defensive Player of the Year" : fmt::format("{} Defensive Player of the Year", c);
    case AwardKind::FreshmanOfYear:
      return h.national ? "National Freshman of the Year" : fmt::format("{} Freshman of the Year", c);
    case AwardKind::SixthMan: return h.national ? "National Sixth Man of the Year" : fmt::format("{} Sixth Man of the Year", c);
    case AwardKind::AllAmerican: return "All-American";
    case AwardKind::AllConference: return fmt::format("All-{}", c);
    case AwardKind::AllDefense: return h.national ? "All-American Defense" : fmt::format("All-{} Defense", c);
    case AwardKind::PositionAward: return h.national ? "National Position Award" : fmt::format("{} Position Award", c);
  }
  return {};
}

std::string_view position_label(Position p) {
  // The order must match position_index, whose result is used as the index without a bounds check.
  static constexpr std::array<std::string_view, 5> kLabels = {"Point guard", "Shooting guard", "Small forward",
                                                              "Power forward", "Center"};
  return kLabels[position_index(p)];
}

namespace {

// Within one century the second year is cut to two padded digits: 2001 to 2005 ends in 05, while
// 1998 to 2003 keeps both years whole. The added 100 keeps the remainder from going negative.
std::string years_text(std::int64_t first, std::int64_t last) {
  if (first == last) return fmt::format("{}", first);
  if (first / 100 == last / 100) return fmt::format("{}\u2013{:02}", first, ((last % 100) + 100) % 100);
  return fmt::format("{}\u2013{}", first, last);
}

// A single award is introduced by its year instead of a count.
std::string count_prefix(std::size_t count, std::int64_t year) {
  switch (count) {
    case 1: return fmt::format("{}", year);
    case 2: return "Two-time";
    case 3: return "Three-time";
    case 4: return "Four-time";
    default: return fmt::format("{}-time", count);
  }
}

}  // namespace

// Second-team All-American in 2010 and first-team in 2011 form one group of weight 6 and count 2,
// giving "Two-time All-American." after the position and years.
std::string booster_background(Position position, std::int64_t first_year, std::int64_t last_year,
                               std::span<const AwardHonor> awards) {
  std::string line = fmt::format("{}, {}.", position_label(position), years_text(first_year, last_year));
  if (awards.empty()) return line;

  struct Group {
    std::string text;
    double weight = 0.0;
    std::size_t count = 0;
    std::int64_t year = 0;  // the earliest year; the first award on equal years
  };
  std::vector<Group> groups;  // in order of first appearance
  std::vector<std::size_t> group_of(awards.size());
  for (std::size_t i = 0; i < awards.size(); ++i) {
    std::string text = award_honor_text(awards[i]);
    const double w = honor_weight(awards[i].kind, awards[i].national, awards[i].team);
    auto it = std::find_if(groups.begin(), groups.end(), [&](const Group& g) { return g.text == text; });
    if (it == groups.end()) {
      groups.push_back(Group{std::move(text), w, 1, awards[i].year});
      group_of[i] = groups.size() - 1;
    } else {
      // A group is worth its best award, so a lesser team in another year does not lower it.
      it->weight = std::max(it->weight, w);
      it->count += 1;
      if (awards[i].year < it->year) it->year = awards[i].year;
      group_of[i] = static_cast<std::size_t>(it - groups.begin());
    }
  }
  // Pointers into the groups are taken only now that the vector has stopped growing, since growth
  // could move its elements. There is at least one award here, so a group is always chosen.
  const Group* chosen = nullptr;
  for (std::size_t i = 0; i < awards.size(); ++i) {
    const Group& g = groups[group_of[i]];
    // Weight decides first, then count. Strict comparisons leave a full tie with the group that
    // appeared first.
    if (!chosen || g.weight > chosen->weight || (g.weight == chosen->weight && g.count > chosen->count)) chosen = &g;
  }
  return fmt::format("{} {} {}.", line, count_prefix(chosen->count, chosen->year), chosen->text);
}

}  // namespace quill
