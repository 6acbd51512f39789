/*
 * Checks the rows built for a program's five facilities: condition, effect, upkeep, earnings, and
 * what can be built or renovated next. Level and age give the effective level, which drives
 * effects and earnings, while upkeep follows the built level. Ticket figures are optional, and
 * without them the money results are absent rather than zero. Open projects, finished builds and
 * past books are further inputs, and the tests pass just those they need. Rows come back in the
 * order of the enum, so index 0 is the arena and 4 the upgrades.
 */
#include "engine/league/facility_rows.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace quill {
namespace {

constexpr std::int64_t kYear = 2030;

// Five facilities in kind order, each with (level, age).
std::vector<FacilityAge> five(std::array<std::pair<std::int64_t, std::int64_t>, 5> levels_ages) {
  // The pairs are written as level then age, but FacilityAge takes age first, so the two are
  // swapped here. An empty pair means level 0 and age 0.
  std::vector<FacilityAge> out;
  for (std::size_t i = 0; i < 5; ++i) {
    out.push_back(FacilityAge{levels_ages[i].second, levels_ages[i].first, static_cast<FacilityKind>(i)});
  }
  return out;
}

// Fixes the year and lets a test leave out the inputs that do not matter to it.
std::vector<FacilityRow> rows_of(const std::vector<FacilityAge>& f, const std::optional<TicketFigures>& gate = std::nullopt,
                                 std::vector<OpenProject> open = {}, std::vector<CompletedBuild> builds = {},
                                 std::vector<Budget> books = {}) {
  return build_facility_rows(f, open, builds, books, kYear, gate);
}

TEST(FacilityRows, SeatsAndUpkeepByLevel) {
  // Levels are limited to 0 to 5, so -1 acts as 0 and 7 as 5. Level 0 still has 2,400 seats but
  // costs no upkeep.
  struct Case { std::int64_t level, seats, arena_upkeep, practice_upkeep; } cases[] = {
      {-1, 2400, 0, 0},           {0, 2400, 0, 0},           {1, 4000, 57'000, 37'500},
      {2, 6400, 177'000, 112'500}, {3, 9600, 393'000, 262'500}, {4, 13600, 1'343'000, 622'500},
      {5, 18400, 3'263'000, 1'162'500}, {7, 18400, 3'263'000, 1'162'500}};
  for (const auto& c : cases) {
    EXPECT_EQ(arena_seats(c.level), c.seats) << c.level;
    EXPECT_EQ(facility_upkeep(FacilityKind::Arena, c.level), c.arena_upkeep) << c.level;
    EXPECT_EQ(facility_upkeep(FacilityKind::Practice, c.level), c.practice_upkeep) << c.level;
  }
  // A build costing up to and including 3,000,000 takes one year; a single dollar more makes it
  // two.
  EXPECT_EQ(build_years(3'000'000), 1);
  EXPECT_EQ(build_years(3'000'001), 2);
}

TEST(FacilityRows, NoRowsNoGate) {
  const auto rows = rows_of(five({}));
  ASSERT_EQ(rows.size(), 5u);
  for (const FacilityRow& r : rows) {
    EXPECT_EQ(r.opened_year, kYear);
    EXPECT_EQ(r.condition, FacilityCondition::New);
    EXPECT_EQ(r.effective, 0);
    EXPECT_EQ(r.upkeep, 0);
    // Absent, not zero: without ticket figures the earnings are unknown.
    EXPECT_FALSE(r.earned);
    EXPECT_FALSE(r.payback);
    ASSERT_TRUE(r.next);
    EXPECT_EQ(r.next->level, 1);
    EXPECT_FALSE(r.next->gain);
    EXPECT_FALSE(r.next->new_fans);
    EXPECT_FALSE(r.next->payback_seasons);
    EXPECT_FALSE(r.renovation);
    EXPECT_FALSE(r.decay_year);
  }
  EXPECT_EQ(rows[0].label, "Arena");
  EXPECT_EQ(rows[0].capacity, 2400);
  EXPECT_EQ(rows[0].next->capacity, 4000);
  EXPECT_EQ(rows[0].next->cost, 1'900'000);
  EXPECT_EQ(rows[0].next->ready_year, kYear + 1);
  EXPECT_EQ(rows[0].next->upkeep, 57'000);
  EXPECT_FALSE(rows[1].capacity);
  EXPECT_EQ(rows[1].effect.appeal, 0);
  EXPECT_EQ(rows[2].effect.growth, 0.84);
  EXPECT_EQ(rows[4].effect.ticket, 0.0);  // a number, not none
  EXPECT_EQ(rows[4].next->effect.ticket, 2.0);
}

TEST(FacilityRows, AgeConditionsPenaltiesAndDecay) {
  struct Case {
    std::int64_t level, age;
    FacilityCondition condition;
    std::int64_t effective;
    std::optional<std::int64_t> decay_year;
    bool renovation;
  } cases[] = {
      {3, 2, FacilityCondition::New, 3, std::nullopt, false},
      {3, 14, FacilityCondition::Good, 3, std::nullopt, false},
      {3, 15, FacilityCondition::Dated, 2, std::nullopt, true},
      {3, 25, FacilityCondition::Worn, 1, kYear + 5, true},
      {3, 27, FacilityCondition::Worn, 1, kYear + 3, true},
      {3, 30, FacilityCondition::Worn, 1, kYear + 5, true},
      {0, 30, FacilityCondition::Worn, 0, std::nullopt, false},
  };
  for (const auto& c : cases) {
    const auto rows = rows_of(five({{{c.level, c.age}, {}, {}, {}, {}}}));
    const FacilityRow& r = rows[0];
    EXPECT_EQ(r.opened_year, kYear - c.age);
    EXPECT_EQ(r.condition, c.condition) << c.age;
    EXPECT_EQ(r.effective, c.effective) << c.age;
    EXPECT_EQ(r.decay_year, c.decay_year) << c.age;
    EXPECT_EQ(r.renovation.has_value(), c.renovation) << c.age;
  }
}

TEST(FacilityRows, TopLevelAndRenovationPrice) {
  const auto rows = rows_of(five({{{5, 26}, {}, {}, {}, {3, 20}}}));
  EXPECT_FALSE(rows[0].next);
  // A renovation is ready in one year whatever its price; a new build at 11,200,000 would take
  // two.
  EXPECT_EQ(rows[0].renovation, (FacilityRenovation{11'200'000, kYear + 1}));
  EXPECT_EQ(rows[4].renovation, (FacilityRenovation{507'500, kYear + 1}));
  // Upkeep is that of level 5, although at age 26 the arena works only as level 3, which would
  // cost 393,000.
  EXPECT_EQ(rows[0].upkeep, 3'263'000);
}

TEST(FacilityRows, OpenProjectHidesWhatCannotStart) {
  // The fields are kind, level, ready year and whether it is a renovation. The unknown kind "gym"
  // must be passed over without upsetting the other rows.
  const std::vector<OpenProject> open = {{"arena", 4, kYear + 2, false}, {"practice", 2, kYear + 1, true},
                                         {"gym", 1, kYear + 1, false}};
  const auto rows = rows_of(five({{{3, 26}, {}, {2, 20}, {}, {}}}), std::nullopt, open);
  EXPECT_EQ(rows[0].building, (FacilityBuilding{4, kYear + 2}));
  EXPECT_FALSE(rows[0].renovating);
  EXPECT_FALSE(rows[0].next);
  EXPECT_FALSE(rows[0].renovation);
  // At age 26 and level 3 this arena would otherwise show a decay year and a renovation, so their
  // absence comes from the open project.
  EXPECT_FALSE(rows[0].decay_year);
  EXPECT_EQ(rows[2].building, (FacilityBuilding{2, kYear + 1}));
  EXPECT_TRUE(rows[2].renovating);
  EXPECT_FALSE(rows[1].building);
  EXPECT_TRUE(rows[1].next);
}

TEST(FacilityRows, GrowthAndBuildTimes) {
  const auto rows = rows_of(five({{{}, {}, {2, 15}, {3, 0}, {}}}));
  // Level 2 at age 15 works as level 1, so growth is 0.84 + 0.08 = 0.92. The next level is shown
  // as new, at its full 1.08.
  EXPECT_EQ(rows[2].effect.growth, 0.92);
  EXPECT_EQ(rows[2].next->effect.growth, 1.08);
  EXPECT_EQ(rows[2].next->cost, 3'000'000);
  EXPECT_EQ(rows[2].next->ready_year, kYear + 1);
  EXPECT_EQ(rows[3].next->cost, 6'000'000);
  EXPECT_EQ(rows[3].next->ready_year, kYear + 2);
}

// A level earns from the fans it seats beyond the level below. Level 2 has 6,400 seats against
// 4,000, so demand of 8,000 gives 2,400 fans x 15 games x 22 = 792,000. The next level would seat
// 1,600 more for 528,000, less 216,000 of extra upkeep, which leaves 312,000. Without a positive
// gain there is no payback time.
TEST(FacilityRows, ArenaEarningsAndNextLevel) {
  struct Case {
    double demand;
    std::int64_t earned, new_fans, gain;
    std::optional<std::int64_t> payback_seasons;
  } cases[] = {
      // Demand below the seats of the level under it: nothing earned, and the next level only costs.
      {3000, 0, 0, -216'000, std::nullopt},
      {5000, 330'000, 0, -216'000, std::nullopt},
      {8000, 792'000, 1600, 312'000, 24},
  };
  for (const auto& c : cases) {
    // Attendance cannot pass the 6,400 seats of level 2, while demand is passed uncut, since the
    // next level's new fans depend on it.
    const TicketFigures gate{c.demand, std::min(c.demand, 6400.0), 25.0, 15};
    const auto rows = rows_of(five({{{2, 5}, {}, {}, {}, {}}}), gate);
    const FacilityRow& r = rows[0];
    EXPECT_EQ(r.earned, c.earned) << c.demand;
    EXPECT_EQ(r.next->new_fans, c.new_fans) << c.demand;
    EXPECT_EQ(r.next->gain, c.gain) << c.demand;
    EXPECT_EQ(r.next->payback_seasons, c.payback_seasons) << c.demand;
    EXPECT_EQ(r.next->ready_year, kYear + 2);
    // The other kinds gain nothing from a gate but the upgrades.
    EXPECT_FALSE(rows[2].next->gain);
    EXPECT_FALSE(rows[2].earned);
  }
}

TEST(FacilityRows, PaybackReachesTheCostExactly) {
  // Upgrades level 1 (effective 1): 10 home games x 5000 fans x 2 = 100,000 a season, less the
  // 12,000 of upkeep the level added.
  auto season = [](std::int64_t year, std::int64_t home_games) {
    Budget b;
    b.year = year;
    b.home_games = home_games;
    b.fans = 5000;
    b.demand = 5000;
    b.ticket_price = 2000;
    return b;
  };
  const std::vector<Budget> books = {season(2027, 10), season(2028, 10), season(2029, 0), season(2030, 10),
                                     season(2031, 10)};
  // Only the level 1 build matches the row's level; the other must not supply the cost or the
  // year.
  const std::vector<CompletedBuild> builds = {{"upgrades", 2, 900'000, 2020}, {"upgrades", 1, 176'000, 2028}};
  const TicketFigures gate{5000, 5000, 20.0, 10};
  const auto rows = rows_of(five({{{}, {}, {}, {}, {1, 2}}}), gate, {}, builds, books);
  const FacilityRow& r = rows[4];
  EXPECT_EQ(r.earned, 100'000);
  ASSERT_TRUE(r.payback);
  EXPECT_EQ(r.payback->cost, 176'000);
  // The seasons 2028, 2030 and 2031 count. 2027 is before the build, and 2029 had no home games,
  // so it adds nothing and its upkeep is not taken off either.
  EXPECT_EQ(r.payback->returned, 3 * 88'000);
  // Two seasons return 176,000, exactly the cost, so reaching it is enough. Later seasons still
  // add to the returned sum.
  EXPECT_EQ(r.payback->paid_year, 2030);
  // The arena has no build of its level: no payback; other kinds never have one.
  EXPECT_FALSE(rows[0].payback);
}

TEST(FacilityRows, UpgradesEarnByEffectiveLevel) {
  const TicketFigures gate{5000, 5000, 20.0, 10};
  const auto rows = rows_of(five({{{}, {}, {}, {}, {3, 16}}}), gate);
  EXPECT_EQ(rows[4].effective, 2);
  // At age 16 the third level works as the second: 10 games x 5,000 fans x 4 = 200,000, where the
  // built level would give 300,000.
  EXPECT_EQ(rows[4].earned, 200'000);
  EXPECT_EQ(rows[4].effect.ticket, 4.0);
}

}  // namespace
}  // namespace quill
