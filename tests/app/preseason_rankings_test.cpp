#include "app/season/preseason_rankings.hpp"

#include <gtest/gtest.h>

#include <string>

#include "app/season/team_units.hpp"
#include "tests/app/db_fixtures.hpp"
#include "tests/app/season_fixture.hpp"

namespace quill::app {
namespace {

using testing::player_sql;
using testing::players_sql;
using testing::program_sql;
using testing_db::exec_ok;
using testing_db::memory_save;
using testing_db::rows_text;
using testing_db::scalar_text;

constexpr std::string_view kGame =
    "INSERT INTO game (id, name, seed, created_at, year, phase) VALUES (1, 'L', 42, 't', 2027, 'preseason');\n";

// Five equal players play 40, 40, 40, 39 and 38 minutes of the staff's card, so each unit
// figure is the players' own mix (each mix's weights add up to 1), rebounding gains 1.5 per
// inch over 78, and with no sixth man the bench is 25:
//   1: ratings 60, height 80, prestige 80: units 60, 60, 63, 25; blend 15.397 / 0.257 = 59.91,
//      power 61.11;
//   2: ratings 61, prestige 30: units 61, 61, 61, 25; blend 15.425 / 0.257 = 60.02, power 59.22;
//   3: four players, 4: three players: 20 in every figure, prestige 50, the lower id first;
//   5: no rostered player (one departed): not ranked.
std::string poll_league() {
  std::string sql = testing::conference_sql(1);
  const int prestige[] = {80, 30, 50, 50, 50};
  for (int i = 1; i <= 5; ++i) sql += program_sql(i, 1, prestige[i - 1]);
  sql += players_sql(100, 1, 5, 600, 80) + players_sql(200, 2, 5, 610) + players_sql(300, 3, 4, 700) +
         players_sql(400, 4, 3, 500) + player_sql(500, 5, 0, 700, 78, "departed");
  return sql + std::string(kGame);
}

constexpr std::string_view kPollSql =
    "SELECT year, program_id, rank, power, offense, defense, rebounding, bench FROM preseason_rankings ORDER BY rank";

TEST(PreseasonRankings, ValuesWorkedByHand) {
  auto c = memory_save(poll_league());
  ASSERT_TRUE(create_preseason_rankings(c, *load_game_row(c)));
  EXPECT_EQ(rows_text(c, kPollSql),
            "2027|1|1|599|600|600|630|250\n"
            "2027|2|2|600|610|610|610|250\n"
            "2027|3|3|200|200|200|200|200\n"
            "2027|4|4|200|200|200|200|200");
}

TEST(PreseasonRankings, OnlyInThePreseasonAndOnlyOnce) {
  auto c = memory_save(poll_league());
  exec_ok(c, "UPDATE game SET phase = 'regular_season'");
  ASSERT_TRUE(create_preseason_rankings(c, *load_game_row(c)));
  EXPECT_EQ(scalar_text(c, "SELECT COUNT(*) FROM preseason_rankings"), "0");

  exec_ok(c, "UPDATE game SET phase = 'preseason'");
  ASSERT_TRUE(create_preseason_rankings(c, *load_game_row(c)));
  // A changed roster does not change the year's poll once it is made.
  exec_ok(c, "UPDATE players SET finishing = 800 WHERE program_id = 2");
  ASSERT_TRUE(create_preseason_rankings(c, *load_game_row(c)));
  EXPECT_EQ(scalar_text(c, "SELECT COUNT(*) FROM preseason_rankings"), "4");
  EXPECT_EQ(scalar_text(c, "SELECT offense FROM preseason_rankings WHERE program_id = 2"), "610");
  // A new year gets its own.
  exec_ok(c, "UPDATE game SET year = 2028");
  ASSERT_TRUE(create_preseason_rankings(c, *load_game_row(c)));
  EXPECT_EQ(scalar_text(c, "SELECT COUNT(*) FROM preseason_rankings WHERE year = 2028"), "4");
}

TEST(PreseasonRankings, WrittenWholeOrNotAtAll) {
  auto c = memory_save(poll_league());
  exec_ok(c,
          "CREATE TRIGGER full BEFORE INSERT ON preseason_rankings WHEN (SELECT COUNT(*) FROM preseason_rankings) >= 2 "
          "BEGIN SELECT RAISE(ABORT, 'poll is full'); END");
  auto r = create_preseason_rankings(c, *load_game_row(c));
  ASSERT_FALSE(r);
  EXPECT_EQ(format_app_error(r.error()), "database error: poll is full");
  EXPECT_EQ(scalar_text(c, "SELECT COUNT(*) FROM preseason_rankings"), "0");
  EXPECT_FALSE(c.in_transaction());
  // So the next call makes the whole poll.
  exec_ok(c, "DROP TRIGGER full");
  ASSERT_TRUE(create_preseason_rankings(c, *load_game_row(c)));
  EXPECT_EQ(scalar_text(c, "SELECT COUNT(*) FROM preseason_rankings"), "4");
}

// Program 1: five players of 60 and a sixth of 40. The staff's card plays the sixth man 20
// minutes (starters 38, 37, 36, 35, 34): offense (180 x 60 + 20 x 40) / 200 = 58. The stored
// card plays the five starters 40 each and the sixth man none: offense 60.
std::string rotation_league(std::string_view starter) {
  std::string sql = testing::conference_sql(1) + program_sql(1, 1, 50) + program_sql(2, 1, 50);
  sql += players_sql(101, 1, 5, 600) + player_sql(106, 1, 0, 400) + player_sql(107, 1, 1, 800, 78, "departed");
  sql += players_sql(201, 2, 5, 600);
  sql += "INSERT INTO rotations (program_id, slot, player_id, minutes) VALUES (1, 0, " + std::string(starter) +
         ", 40), (1, 1, 102, 40), (1, 2, 103, 40), (1, 3, 104, 40), (1, 4, 105, 40), (1, 5, 106, 0);\n";
  // Program 2's stored card is never used: it is not the user's.
  sql += "INSERT INTO rotations (program_id, slot, player_id, minutes) VALUES (2, 0, 201, 40), (2, 1, 202, 40), "
         "(2, 2, 203, 40), (2, 3, 204, 40), (2, 4, 205, 30);\n";
  return sql + std::string(kGame);
}

TEST(TeamUnits, TheUsersStoredRotationWhileItFitsHisRoster) {
  auto c = memory_save(rotation_league("101"));
  auto none = compute_team_units(c, std::nullopt);
  ASSERT_TRUE(none);
  ASSERT_EQ(none->size(), 2u);
  EXPECT_NEAR(none->at(1).offense, 58.0, 1e-9);
  EXPECT_NEAR(none->at(2).offense, 60.0, 1e-9);

  auto user = compute_team_units(c, 1);
  ASSERT_TRUE(user);
  EXPECT_NEAR(user->at(1).offense, 60.0, 1e-9);
  EXPECT_NEAR(user->at(1).defense, 60.0, 1e-9);
  EXPECT_EQ(user->at(1).bench, none->at(1).bench);  // the same sixth man
  EXPECT_EQ(user->at(2), none->at(2));

  auto other = compute_team_units(c, 2);
  ASSERT_TRUE(other);
  EXPECT_EQ(other->at(1), none->at(1));

  // A starter who has left: the user's program is valued by the staff's card.
  auto left = memory_save(rotation_league("107"));
  auto units = compute_team_units(left, 1);
  ASSERT_TRUE(units);
  EXPECT_EQ(units->at(1), none->at(1));
}

}  // namespace
}  // namespace quill::app
