/*
 * Checks the money side of a season against exact figures: budgets, ticket demand, facility
 * condition, upkeep and upgrade gains, then booster pledges, wishes and biography lines. Many
 * cases sit on either side of a threshold, and amounts are compared exactly where rounding is part
 * of the result. The upkeep figures return inside the upgrade gains, which are extra takings less
 * the rise in upkeep from one level to the next. Two booster tests run a second Rng from the same
 * seed, so they also fix the number and order of random draws.
 */
#include "engine/league/finance.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <vector>

namespace quill {
namespace {

// The budget doubles every ten points, from 1,000,000 at 40 to 4,000,000 at 60, rounded to whole
// thousands with a floor of 400,000. The curve passes the floor between 26.7, where it would give
// about 397,800, and 26.8, where about 400,500 rounds to 401,000. Means above 99 count as 99.
TEST(Finance, BaseBudget) {
  struct Case { double mean; std::int64_t want; } cases[] = {
      {0, 400'000}, {26.7, 400'000}, {20, 400'000}, {26.8, 401'000}, {40, 1'000'000},
      {50, 2'000'000}, {19.5, 400'000}, {60, 4'000'000}, {99, 59'714'000}, {150, 59'714'000}, {-10, 400'000}};
  for (const auto& c : cases) EXPECT_EQ(base_budget(c.mean), c.want) << c.mean;
}

TEST(Finance, TicketDemand) {
  // 80 x 50 + 400 + 0.32 x 2,500 + 0.02 x 1,000 is 5,220. That sum is multiplied by the win
  // fraction plus a half and by a factor for the arena's condition, both 1 here.
  EXPECT_DOUBLE_EQ(ticket_demand(50, 0.5, FacilityCondition::Good), 5220.0);
  // Prestige is held to the range 0 to 99 first, so -5 leaves only the constant 400, times 0.3 +
  // 0.5 for the wins and 0.88 for the worn arena.
  EXPECT_DOUBLE_EQ(ticket_demand(-5, 0.3, FacilityCondition::Worn), 400.0 * 0.8 * 0.88);
  EXPECT_DOUBLE_EQ(ticket_demand(120, 0.5, FacilityCondition::New), ticket_demand(99, 0.5, FacilityCondition::New));
  // Prestige 40 adds no cubic term.
  EXPECT_DOUBLE_EQ(ticket_demand(40, 0.5, FacilityCondition::Good), 80.0 * 40 + 400 + 0.32 * 1600);
  // The win fraction is not clamped.
  EXPECT_DOUBLE_EQ(ticket_demand(0, 1.5, FacilityCondition::Good), 800.0);
}

TEST(Finance, TicketDemandTermsRoundOnce) {
  // p^2 and max(p - 40, 0)^3 are whole numbers, so 0.32 x p^2 and 0.02 x cube are single
  // roundings; multiplying 0.32 by p twice gives other last digits for about a quarter of
  // the prestiges (36 is one, 99 another).
  struct Case {
    std::int64_t prestige;
    double win;
    FacilityCondition arena;
    double want;
  } cases[] = {
      {36, 0.5, FacilityCondition::Good, 3694.7200000000003},
      {36, 0.0, FacilityCondition::Dated, 1736.5183999999999},
      {99, 0.5, FacilityCondition::Good, 15563.9},
      {49, 0.5, FacilityCondition::Good, 5102.8999999999996},
      {51, 0.25, FacilityCondition::New, 4404.6255000000001},
      {7, 1.0, FacilityCondition::Worn, 1287.8976},
  };
  // Exact equality is needed here: EXPECT_DOUBLE_EQ accepts a few units in the last place and
  // would not notice the extra rounding.
  for (const auto& c : cases) EXPECT_EQ(ticket_demand(c.prestige, c.win, c.arena), c.want) << c.prestige;
}

TEST(Finance, UpgradeGainSaturates) {
  // A gross already at the 64-bit limit stays there when the added upkeep is taken off.
  const TicketFigures below{5000, 5000, -1e300, 15};
  // The figures are demand, fans, ticket price and home games, in that order. The negative price
  // drives the takings below the 64-bit range, where subtracting the upkeep as well would
  // overflow.
  EXPECT_EQ(*facility_upgrade_gain(FacilityKind::Arena, 1, below), std::numeric_limits<std::int64_t>::min());
  const TicketFigures above{5000, 5000, 1e300, 15};
  // From the upper limit the subtraction moves back into range, so the 120,000 (177,000 - 57,000)
  // comes off in full.
  EXPECT_EQ(*facility_upgrade_gain(FacilityKind::Arena, 1, above), std::numeric_limits<std::int64_t>::max() - 120'000);
  const TicketFigures fans{0, 1e300, 20.0, 15};
  EXPECT_EQ(*facility_upgrade_gain(FacilityKind::Upgrades, 0, fans), std::numeric_limits<std::int64_t>::max() - 12'000);
}

// Each band is tested at its first and last age: New to 2, Good to 14, Dated to 24, and Worn from
// 25 with no upper end.
TEST(Finance, ConditionsByAge) {
  struct Case { std::int64_t age; FacilityCondition want; } cases[] = {
      {0, FacilityCondition::New}, {2, FacilityCondition::New}, {3, FacilityCondition::Good},
      {14, FacilityCondition::Good}, {15, FacilityCondition::Dated}, {24, FacilityCondition::Dated},
      {25, FacilityCondition::Worn}, {80, FacilityCondition::Worn}};
  for (const auto& c : cases) EXPECT_EQ(facility_condition(c.age), c.want) << c.age;
}

TEST(Finance, UpkeepTable) {
  const std::vector<std::pair<FacilityKind, std::vector<std::int64_t>>> table = {
      {FacilityKind::Arena, {57'000, 177'000, 393'000, 1'343'000, 3'263'000}},
      {FacilityKind::LockerRoom, {30'000, 90'000, 210'000, 510'000, 960'000}},
      {FacilityKind::Practice, {37'500, 112'500, 262'500, 622'500, 1'162'500}},
      {FacilityKind::Performance, {37'500, 112'500, 262'500, 622'500, 1'162'500}},
      {FacilityKind::Upgrades, {12'000, 39'000, 82'500, 282'500, 666'500}},
  };
  for (const auto& [kind, values] : table) {
    EXPECT_EQ(facility_upkeep(kind, 0), 0);
    // The lists begin at level 1, because level 0 costs nothing, hence the shift by one.
    for (std::size_t i = 0; i < values.size(); ++i) EXPECT_EQ(facility_upkeep(kind, std::int64_t(i) + 1), values[i]);
    // A level above 5 is charged as level 5.
    EXPECT_EQ(facility_upkeep(kind, 6), values[4]);
  }
}

TEST(Finance, UpgradeGain) {
  TicketFigures t{5000, 5000, 20.0, 15};
  // Practice and locker room upgrades bring in no ticket money, so the answer is an empty
  // optional, which callers must tell apart from a gain of zero.
  EXPECT_FALSE(facility_upgrade_gain(FacilityKind::Practice, 2, t).has_value());
  EXPECT_FALSE(facility_upgrade_gain(FacilityKind::LockerRoom, 2, t).has_value());
  // Upgrades: 2 dollars per fan per home game, less the added upkeep.
  EXPECT_EQ(*facility_upgrade_gain(FacilityKind::Upgrades, 0, t), 150'000 - 12'000);
  // Arena with demand below the current seats: only the upkeep difference.
  TicketFigures low{3000, 3000, 20.0, 15};
  EXPECT_EQ(*facility_upgrade_gain(FacilityKind::Arena, 1, low), -(177'000 - 57'000));
  // Arena at level 1 with demand 5,000: 1,000 more seats at 17 dollars over 15 games.
  EXPECT_EQ(*facility_upgrade_gain(FacilityKind::Arena, 1, t), 17 * 1000 * 15 - 120'000);
}

TEST(Finance, ArenaGainMultipliesPriceGamesThenSeats) {
  // (price - 3) x home games x added seats, in that order: multiplying the seats before the games
  // lands a hair off the half dollar and rounds the other way, up in one case and down in another.
  struct Case { double demand, price; std::uint32_t games; std::int64_t want; } cases[] = {
      {6275.0, 12.86, 15, 336'472 - 120'000},  // seats first: 336,473
      {5576.5, 45.9, 10, 676'319 - 120'000},   // seats first: 676,318
  };
  // A level 1 arena holds 4,000, so demand of 6,275 fills 2,275 added seats: 9.86 x 15 x 2,275 is
  // 336,472.5 on paper, and the last bit of the double decides which way it rounds.
  for (const auto& c : cases) {
    EXPECT_EQ(*facility_upgrade_gain(FacilityKind::Arena, 1, TicketFigures{c.demand, 0, c.price, c.games}), c.want)
        << c.price;
  }
}

TEST(Finance, BoosterPledgeAndWish) {
  Rng a = rng_from_seed(3), b = rng_from_seed(3);
  const std::int64_t pledge = booster_pledge(50, 1.0, a);
  const double n = b.normal();
  // The pledge is rounded twice, first to whole thousands and then again after the factor 1.5. A
  // normal draw of 0 would give 83 thousand, then 124.5, which rounds to 125,000.
  const auto k = static_cast<std::int64_t>(std::llround(std::exp(0.7 * n) * (1500.0 * 50 + 8000) / 1000));
  EXPECT_EQ(pledge, std::llround(1.5 * static_cast<double>(k)) * 1000);
  EXPECT_EQ(pledge % 1000, 0);
  EXPECT_EQ(a, b);  // one normal draw: twelve steps

  // Every facility at level 5: never a project; prestige bands for the other wishes.
  const std::vector<std::pair<FacilityKind, std::int64_t>> maxed = {{FacilityKind::Arena, 5}, {FacilityKind::Practice, 5}};
  // The two counters show that the seeds reached both kinds of wish; without them the checks
  // inside the branches could pass without ever running.
  int finals = 0, wins28 = 0;
  for (std::uint64_t s = 0; s < 400; ++s) {
    Rng r = rng_from_seed(s);
    const Wish w = draw_booster_wish(91, maxed, r);
    EXPECT_NE(w.kind, WishKind::Project);
    EXPECT_NE(w.kind, WishKind::Postseason);
    if (w.kind == WishKind::FinalFour) ++finals;
    if (w.kind == WishKind::Wins) {
      EXPECT_EQ(w.wins, 28u);
      ++wins28;
    }
  }
  EXPECT_GT(finals, 0);
  EXPECT_GT(wins28, 0);
  // Prestige 54 is too low for a final four wish, and the number of wins asked for falls with
  // prestige: 28 at 91, 22 at 54 and 15 at 0.
  for (std::uint64_t s = 0; s < 200; ++s) {
    Rng r = rng_from_seed(s);
    const Wish w = draw_booster_wish(54, {}, r);
    EXPECT_NE(w.kind, WishKind::FinalFour);
    if (w.kind == WishKind::Wins) {
      EXPECT_EQ(w.wins, 22u);
    }
    Rng z = rng_from_seed(s);
    if (const Wish w0 = draw_booster_wish(0, {}, z); w0.kind == WishKind::Wins) {
      EXPECT_EQ(w0.wins, 15u);
    }
  }
}

TEST(Finance, BoosterWishProjectFollowsTheWeights) {
  // Find a seed whose first draw asks for a project, then check the second draw picks by 5 - level.
  const std::vector<std::pair<FacilityKind, std::int64_t>> f = {{FacilityKind::Arena, 4}, {FacilityKind::Upgrades, 0}};
  for (std::uint64_t s = 0; s < 200; ++s) {
    Rng probe = rng_from_seed(s);
    // The first uniform draw below 0.4 means a project; other seeds say nothing about the facility
    // choice and are skipped.
    if (probe.uniform() >= 0.4) continue;
    // The weights are 5 - 4 = 1 for the arena and 5 - 0 = 5 for the upgrades, 6 in all. A second
    // draw of 0.1 gives 0.6 and picks the arena, 0.2 gives 1.2 and picks the upgrades.
    const double d = probe.uniform() * 6.0;
    Rng r = rng_from_seed(s);
    const Wish w = draw_booster_wish(50, f, r);
    ASSERT_EQ(w.kind, WishKind::Project);
    EXPECT_EQ(w.facility, d < 1.0 ? FacilityKind::Arena : FacilityKind::Upgrades);
  }
}

TEST(Finance, HonorTexts) {
  struct Case { AwardKind kind; bool national; std::string want; } cases[] = {
      {AwardKind::PlayerOfYear, true, "National Player of the Year"},
      {AwardKind::PlayerOfYear, false, "GLL Player of the Year"},
      {AwardKind::SixthMan, true, "National Sixth Man of the Year"},
      {AwardKind::AllAmerican, false, "All-American"},
      {AwardKind::AllConference, false, "All-GLL"},
      {AwardKind::AllDefense, true, "All-American Defense"},
      {AwardKind::AllDefense, false, "All-GLL Defense"},
      {AwardKind::PositionAward, false, "GLL Position Award"},
  };
  // All-American reads the same whatever the national flag says, while the defensive team takes
  // the conference name when the flag is off.
  for (const auto& c : cases) {
    AwardHonor h{c.national ? "" : "GLL", 2020, c.national, c.kind, 1};
    EXPECT_EQ(award_honor_text(h), c.want);
  }
}

TEST(Finance, BoosterBackground) {
  // A single season shows one year. A span shortens its last year to two digits unless the century
  // changes, as from 2098 to 2101.
  EXPECT_EQ(booster_background(Position::PF, 2024, 2024, {}), "Power forward, 2024.");
  EXPECT_EQ(booster_background(Position::PG, 2019, 2021, {}), "Point guard, 2019\u201321.");
  EXPECT_EQ(booster_background(Position::SG, 2098, 2101, {}), "Shooting guard, 2098\u20132101.");
  const AwardHonor aa1{"", 2021, true, AwardKind::AllAmerican, 1};
  const AwardHonor aa2{"", 2022, true, AwardKind::AllAmerican, 1};
  const AwardHonor poy{"", 2022, true, AwardKind::PlayerOfYear, 1};
  // Only one honour is named, and its kind outranks its count: one national player of the year
  // beats two All-American selections.
  const std::vector<AwardHonor> mixed = {aa1, aa2, poy};
  EXPECT_EQ(booster_background(Position::C, 2020, 2023, mixed),
            "Center, 2020\u201323. 2022 National Player of the Year.");
  const std::vector<AwardHonor> two_aa = {aa2, aa1};
  EXPECT_EQ(booster_background(Position::C, 2020, 2023, two_aa), "Center, 2020\u201323. Two-time All-American.");
  const AwardHonor conf_poy1{"GLL", 2021, false, AwardKind::PlayerOfYear, 1};
  const AwardHonor conf_poy2{"GLL", 2022, false, AwardKind::PlayerOfYear, 1};
  const AwardHonor nat_def{"", 2020, true, AwardKind::AllDefense, 1};
  // The national defence honour comes first in the list but loses to the conference player of the
  // year, so neither list order nor national standing decides alone.
  const std::vector<AwardHonor> weights = {nat_def, conf_poy1, conf_poy2};
  EXPECT_EQ(booster_background(Position::SF, 2020, 2022, weights),
            "Small forward, 2020\u201322. Two-time GLL Player of the Year.");
  const AwardHonor allconf{"GLL", 2021, false, AwardKind::AllConference, 1};
  const std::vector<AwardHonor> one = {allconf};
  EXPECT_EQ(booster_background(Position::SF, 2021, 2021, one), "Small forward, 2021. 2021 All-GLL.");
  // Five identical entries count as five, since equal years are not merged. The count is a word
  // for two and a digit for five, and a repeated honour loses its year.
  std::vector<AwardHonor> five(5, conf_poy1);
  EXPECT_EQ(booster_background(Position::SF, 2021, 2021, five), "Small forward, 2021. 5-time GLL Player of the Year.");
}

}  // namespace
}  // namespace quill
