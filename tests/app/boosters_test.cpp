// New boosters: a background no current booster has, the program's state in its templates,
// and values within their ranges.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include <fmt/core.h>

#include "app/season/boosters.hpp"
#include "app/tables/players.hpp"
#include "tests/app/db_fixtures.hpp"
#include "tests/app/game_state_fixture.hpp"

namespace quill::app {
namespace {

using testing_db::exec_ok;
using testing_db::scalar_text;

// Both booster tests pass these same levels, so a change here affects the generated boosters and
// the former player alike.
constexpr std::pair<FacilityKind, std::int64_t> kLevels[] = {
    {FacilityKind::Arena, 2}, {FacilityKind::LockerRoom, 3}, {FacilityKind::Practice, 1},
    {FacilityKind::Performance, 2}, {FacilityKind::Upgrades, 0}};

TEST(Boosters, EachNewOneTakesAFreeBackgroundWithTheStateFilledIn) {
  db::Connection c = testing_db::league("preseason");
  const WorldTables tables = load_name_tables();
  // A fixed seed makes the draws repeat from run to run, so a failure can be reproduced.
  Rng rng = seed_stream(11, 0x161adce01ULL);
  // Each successful call adds one row. ASSERT stops the test at the first failed call, since the
  // counts below mean nothing with fewer than thirty boosters.
  for (int i = 0; i < 30; ++i) ASSERT_TRUE(generate_boosters(c, tables, 1, 50, "Ohio", kLevels, 2027, rng));
  EXPECT_EQ(scalar_text(c, "SELECT COUNT(DISTINCT background) FROM boosters"), "30") << "thirty boosters, thirty backgrounds";
  EXPECT_EQ(scalar_text(c, "SELECT COUNT(*) FROM boosters WHERE background LIKE '%{state}%'"), "0");
  // This count is exact only because all thirty backgrounds are in use once each; after fewer
  // calls it would depend on the draw. Adding a template, or naming the state in another one,
  // changes the numbers expected here.
  EXPECT_EQ(scalar_text(c, "SELECT COUNT(*) FROM boosters WHERE background LIKE '%Ohio%'"), "4") << "the four templates that name the state";
  EXPECT_EQ(scalar_text(c, "SELECT MIN(enthusiasm) >= 40 AND MAX(enthusiasm) <= 80 AND MIN(capacity % 1000) = 0 "
                           "AND MIN(capacity) > 0 FROM boosters"),
            "1");
  // With all thirty in use the next one still gets one of them.
  ASSERT_TRUE(generate_boosters(c, tables, 1, 50, "Ohio", kLevels, 2027, rng));
  // Thirty-one rows but still thirty distinct backgrounds: running out of free ones leads to a
  // repeat, not to a failure or an empty text.
  EXPECT_EQ(scalar_text(c, "SELECT COUNT(DISTINCT background) FROM boosters"), "30");
  EXPECT_EQ(scalar_text(c, "SELECT COUNT(*) FROM boosters"), "31");
}

TEST(Boosters, AFormerPlayerBecomesOneWithHisYearsAndHonours) {
  db::Connection c = testing_db::league("preseason");
  // The player has already left program 1, and his two season rows, 2021 and 2024, are the only
  // source of his years there.
  exec_ok(c,
          "INSERT INTO players (id, program_id, status, first_name, last_name, position, hand, height, hs_class, hometown,"
          " home_state, home_lat, home_lon, finishing, mid_range, three, free_throw, handle, passing, off_rebound,"
          " def_rebound, perimeter_d, interior_d, athleticism, stamina) VALUES (7, 1, 'departed', 'Ann', 'Lee', 'PG', 'R',"
          " 72, 2020, 'X', 'ST', 0, 0, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500);"
          "INSERT INTO player_seasons (player_id, year, program_id) VALUES (7, 2021, 1), (7, 2024, 1);");
  Rng rng = seed_stream(3, 0x161adce01ULL);
  ASSERT_TRUE(add_former_player_booster(c, 1, 60, kLevels, 2027, 7, 1.0, rng));
  EXPECT_EQ(scalar_text(c, "SELECT first_name || ' ' || last_name || ' ' || player_id FROM boosters"), "Ann Lee 7");
  EXPECT_EQ(scalar_text(c, "SELECT enthusiasm BETWEEN 60 AND 90 FROM boosters"), "1");
  // 2021 is his first season row; his high school class is 2020, so a text built from that year
  // would not pass.
  EXPECT_NE(scalar_text(c, "SELECT background FROM boosters").find("2021"), std::string::npos);
  // A missing player writes nothing.
  EXPECT_FALSE(add_former_player_booster(c, 1, 60, kLevels, 2027, 99, 0.0, rng));
  // No player has id 99, so the call returns false and the count stays at the one booster added
  // above.
  EXPECT_EQ(scalar_text(c, "SELECT COUNT(*) FROM boosters"), "1");
}

TEST(RecruitRanks, AClassIsRankedAndItsPositionsCopied) {
  db::Connection c = testing_db::league("recruiting");
  std::string sql;
  // Ratings rise with the id: 300, 400, 500 and 600 for players 100 to 103. Even ids are PG and
  // odd ids C. Stars are 3 for all four, so they cannot decide the order.
  for (int i = 0; i < 4; ++i) {
    sql += fmt::format(
        "INSERT INTO players (id, status, first_name, last_name, position, hand, height, hs_class, hometown, home_state,"
        " home_lat, home_lon, finishing, mid_range, three, free_throw, handle, passing, off_rebound, def_rebound,"
        " perimeter_d, interior_d, athleticism, stamina, stars) VALUES ({}, 'recruit', 'A', 'B', '{}', 'R', 75, 2027,"
        " 'X', 'ST', 0, 0, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {});",
        100 + i, i % 2 ? "C" : "PG", 300 + 100 * i, 300 + 100 * i, 300 + 100 * i, 300 + 100 * i, 300 + 100 * i,
        300 + 100 * i, 300 + 100 * i, 300 + 100 * i, 300 + 100 * i, 300 + 100 * i, 300 + 100 * i, 300 + 100 * i, 3);
  }
  exec_ok(c, sql);
  // The inserts set no rank columns, so the class starts out unranked; the same check must turn
  // false after the refresh.
  ASSERT_TRUE(*class_lacks_ranks(c, 2027));
  ASSERT_TRUE(refresh_recruit_ranks(c, 42, 2027));
  EXPECT_FALSE(*class_lacks_ranks(c, 2027));
  // Player 103, rated 600, is first nationally and 100, rated 300, is fourth. Position ranks count
  // within one position: 103 leads 101 among the C, 102 leads 100 among the PG. The inserts leave
  // recruit_position unset, so its values come from the refresh.
  EXPECT_EQ(testing_db::rows_text(c, "SELECT id, national_rank, position_rank, recruit_position FROM players ORDER BY id"),
            "100|4|2|PG\n101|3|2|C\n102|2|1|PG\n103|1|1|C");
}

}  // namespace
}  // namespace quill::app
