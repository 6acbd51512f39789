#include "engine/sim/rotation_check.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/lineup.hpp"
#include "engine/sim/team_units.hpp"

namespace quill {
namespace {

// Players with ids 10, 20, 30, ... and every rating `rating`.
std::vector<Player> roster_of(std::size_t n, double rating = 50.0, std::int32_t height = 78) {
  std::vector<Player> out;
  for (std::size_t i = 0; i < n; ++i) {
    Player p;
    p.id = static_cast<std::int64_t>(10 * (i + 1));
    p.listed = kPositions[i % kPositionCount];
    p.height = height;
    p.ratings.fill(rating);
    out.push_back(p);
  }
  return out;
}

TEST(CheckRotation, ResolvesIntoRosterPlacesAndAppendsTheRest) {
  const auto roster = roster_of(8);
  // Starters and one bench player named; the others follow in roster order with 0 minutes.
  const StoredCard card{{30, 10, 20, 40, 50, 80}, {40, 40, 40, 40, 30, 10}};
  auto r = check_rotation(card, roster);
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(r->order, (std::vector<std::size_t>{2, 0, 1, 3, 4, 7, 5, 6}));
  EXPECT_EQ(r->minutes, (std::vector<std::uint8_t>{40, 40, 40, 40, 30, 10, 0, 0}));
}

TEST(CheckRotation, DropsABenchPlayerWhoLeftButNotAStarter) {
  const auto roster = roster_of(6);
  // 70 left the roster: his 10 minutes go with him, 190 remain, which still passes.
  auto bench = check_rotation(StoredCard{{10, 20, 30, 40, 50, 70}, {40, 40, 40, 40, 30, 10}}, roster);
  ASSERT_TRUE(bench) << bench.error();
  EXPECT_EQ(bench->order, (std::vector<std::size_t>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(bench->minutes, (std::vector<std::uint8_t>{40, 40, 40, 40, 30, 0}));
  auto starter = check_rotation(StoredCard{{10, 20, 30, 40, 70}, {40, 40, 40, 40, 40}}, roster);
  ASSERT_FALSE(starter);
  EXPECT_EQ(starter.error(), kStarterNotOnRoster);
}

TEST(CheckRotation, RefusalsInTheirOrder) {
  const auto six = roster_of(6);
  const auto four = roster_of(4);
  struct Case {
    const char* what;
    StoredCard card;
    const std::vector<Player>* roster;
    std::string_view want;  // empty: passes
  } cases[] = {
      {"minutes missing", {{10, 20, 30, 40, 50}, {40, 40, 40, 40}}, &six, kEveryPlayerNeedsMinutes},
      {"empty roster", {{10}, {40}}, nullptr, kStarterNotOnRoster},
      {"short roster", {{10, 20, 30, 40}, {50, 50, 50, 50}}, &four, kNeedFiveStarters},
      {"empty card, short roster", {{}, {}}, &four, kNeedFiveStarters},
      {"twice on the bench", {{10, 20, 30, 40, 50, 10}, {40, 40, 40, 40, 30, 10}}, &six, kPlayerOnce},
      {"41 minutes, 200 in all", {{10, 20, 30, 40, 50}, {41, 40, 40, 40, 39}}, &six, kMaxFortyMinutes},
      {"189", {{10, 20, 30, 40, 50}, {40, 40, 40, 40, 29}}, &six, kMinutesAddUp},
      {"211", {{10, 20, 30, 40, 50, 60}, {40, 40, 40, 40, 40, 11}}, &six, kMinutesAddUp},
      {"empty card", {{}, {}}, &six, kMinutesAddUp},
      {"190", {{10, 20, 30, 40, 50}, {40, 40, 40, 40, 30}}, &six, ""},
      {"210", {{10, 20, 30, 40, 50, 60}, {40, 40, 40, 40, 40, 10}}, &six, ""},
      {"five starters at 40", {{10, 20, 30, 40, 50}, {40, 40, 40, 40, 40}}, &six, ""},
  };
  const std::vector<Player> none;
  for (const auto& c : cases) {
    auto r = check_rotation(c.card, c.roster ? *c.roster : none);
    if (c.want.empty()) {
      EXPECT_TRUE(r) << c.what << ": " << (r ? "" : r.error());
    } else {
      ASSERT_FALSE(r) << c.what;
      EXPECT_EQ(r.error(), c.want) << c.what;
    }
  }
}

TEST(AutomaticUnits, FiveEqualPlayersWorkedByHand) {
  // Five players: the staff's card gives every starter 40 minutes, so each figure is the
  // players' own mix; each mix's weights add up to 1, the height term is 1.5 per inch over
  // 78, and with no sixth man the bench is 25.
  const UnitProfile u = automatic_units(roster_of(5, 60.0, 80));
  EXPECT_NEAR(u.offense, 60.0, 1e-9);
  EXPECT_NEAR(u.defense, 60.0, 1e-9);
  EXPECT_NEAR(u.rebounding, 63.0, 1e-9);
  EXPECT_EQ(u.bench, 25.0);
}

TEST(AutomaticUnits, FewerThanFivePlayersCountTwenty) {
  for (std::size_t n : {1u, 4u}) {
    EXPECT_EQ(automatic_units(roster_of(n, 70.0)), (UnitProfile{20.0, 20.0, 20.0, 20.0})) << n;
  }
}

TEST(ApplyConditions, MinutesOfTheLastDays) {
  const auto roster = roster_of(3);
  MinutesHistory history;
  // 38 yesterday (8 over the 30 allowed) and 35 the day before (under its 60), two straight days: 100 - 8 - 6.
  history[10] = {{35.0, 8}, {38.0, 9}};
  // Sat out both games with 0 seconds: still two straight days.
  history[20] = {{0.0, 8}, {0.0, 9}};
  const auto out = apply_conditions(roster, history, 10);
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0].condition, 86);
  EXPECT_EQ(out[1].condition, 94);
  EXPECT_EQ(out[2].condition, 100);  // no games at all
  EXPECT_EQ(out[2].id, 30);
}

}  // namespace
}  // namespace quill
