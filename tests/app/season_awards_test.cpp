// The season awards on a small fixed league: the sixth man must have started fewer than half
// of his games, a season line without a spot is placed by the player's listed position, lines
// under 300 minutes win nothing, and a second run gives the same rows.
#include <gtest/gtest.h>

#include <string>

#include <fmt/core.h>

#include "app/advance/season_awards.hpp"
#include "tests/app/db_fixtures.hpp"
#include "tests/app/season_fixture.hpp"

namespace quill::app {
namespace {

using testing_db::rows_text;
using testing_db::scalar_text;

// A player_seasons line of 2027: games, starts, seconds, points and the spot played.
std::string line_sql(std::int64_t player, int g, int gs, int sec, int pts, std::string_view position) {
  return fmt::format(
      "INSERT INTO player_seasons (player_id, year, program_id, position, g, gs, sec, fgm, fga, pts, drb, ast) VALUES "
      "({0}, 2027, 1, '{5}', {1}, {2}, {3}, {4} / 2, {4}, {4}, {1}, {1});\n",
      player, g, gs, sec, pts, position);
}

struct SmallLeague : ::testing::Test {
  db::Connection c = testing_db::memory_save(
      std::string(testing_db::kGameRow) + testing::conference_sql(1) + testing::program_sql(1, 1, 50) +
      testing::players_sql(1, 1, 8, 500) +
      // 1 starts half his games and scores most; 2 starts fewer than half; 5 has no spot.
      line_sql(1, 20, 10, 40000, 500, "PG") + line_sql(2, 20, 9, 30000, 300, "SG") +
      line_sql(3, 20, 20, 40000, 200, "SF") + line_sql(4, 20, 20, 40000, 180, "PF") +
      line_sql(5, 20, 20, 40000, 160, "") + line_sql(6, 20, 20, 40000, 150, "PG") +
      line_sql(7, 20, 20, 40000, 140, "SG") + line_sql(8, 20, 20, 17000, 400, "SF"));
};

TEST_F(SmallLeague, TheSixthManStartedFewerThanHalfAndASpotlessLineTakesTheListedPosition) {
  ASSERT_TRUE(choose_season_awards(c, 2027));
  EXPECT_EQ(scalar_text(c, "SELECT player_id FROM awards WHERE kind = 'sixth_man' AND conference_id IS NULL"), "2");
  EXPECT_EQ(scalar_text(c, "SELECT group_concat(player_id, ',') FROM (SELECT player_id FROM award_finalists WHERE "
                           "kind = 'sixth_man' AND conference_id IS NULL ORDER BY rank)"),
            "2");
  // Player 5 is listed at C (the fifth of players_sql's positions) and fills the centre slot.
  EXPECT_EQ(scalar_text(c, "SELECT player_id FROM awards WHERE kind = 'all_american' AND team = 1 AND slot = 'C'"),
            "5");
  EXPECT_EQ(scalar_text(c, "SELECT player_id FROM awards WHERE kind = 'position_award' AND slot = 'C' AND "
                           "conference_id IS NULL"),
            "5");
  // Under 300 minutes: nothing, however many points.
  EXPECT_EQ(scalar_text(c, "SELECT (SELECT COUNT(*) FROM awards WHERE player_id = 8) + (SELECT COUNT(*) FROM "
                           "award_finalists WHERE player_id = 8)"),
            "0");
  // A second run gives the same rows.
  const std::string rows = rows_text(c, "SELECT * FROM awards ORDER BY rowid") + "\n" +
                           rows_text(c, "SELECT * FROM award_finalists ORDER BY rowid");
  ASSERT_TRUE(choose_season_awards(c, 2027));
  EXPECT_EQ(rows_text(c, "SELECT * FROM awards ORDER BY rowid") + "\n" +
                rows_text(c, "SELECT * FROM award_finalists ORDER BY rowid"),
            rows);
}

}  // namespace
}  // namespace quill::app
