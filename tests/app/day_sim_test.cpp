// The days of a season played on one thread and on eight give the same save: the games of a day
// are played apart, their results written in game order, the next day played while one is
// recorded; a recording that fails meanwhile keeps nothing of the run.
#include <gtest/gtest.h>

#include <string>

#include <fmt/core.h>

#include "app/season/day_sim.hpp"
#include "common/worker_pool.hpp"
#include "tests/app/sim_fixture.hpp"

namespace quill::app {
namespace {

using testing_db::exec_ok;
using testing_db::rows_text;
using testing_db::scalar_text;

// Everything a run of days writes: the games with their plays, the box lines and the brackets.
std::string played(db::Connection& c) {
  return rows_text(c, "SELECT * FROM games ORDER BY id") + rows_text(c, "SELECT * FROM box_lines ORDER BY game_id, program_id, slot") +
         rows_text(c, "SELECT * FROM brackets ORDER BY id") + rows_text(c, "SELECT * FROM bracket_teams ORDER BY bracket_id, seed");
}

TEST(DaySim, OneThreadAndEightWriteTheSameSeason) {
  testing::SaveSession s;
  testing::start_sample_season(s);
  testing::copy_to_twin(s);

  WorkerPool one(1), eight(8);
  // A first stretch of days, then the rest, so that later days start from minutes the run
  // itself wrote.
  ASSERT_TRUE(sim_through_day(s.db(), *load_game_row(s.db()), 30, std::nullopt, one.runner()));
  ASSERT_TRUE(sim_through_day(s.db(), *load_game_row(s.db()), 1000, std::nullopt, one.runner()));
  const std::string by_one = played(s.db());
  EXPECT_EQ(scalar_text(s.db(), "SELECT COUNT(*) FROM games WHERE home_pts IS NULL"), "0");
  EXPECT_NE(scalar_text(s.db(), "SELECT COUNT(*) FROM box_lines"), "0");

  s.ok("open_save", R"({"id":"twin"})");
  ASSERT_TRUE(sim_through_day(s.db(), *load_game_row(s.db()), 30, std::nullopt, eight.runner()));
  ASSERT_TRUE(sim_through_day(s.db(), *load_game_row(s.db()), 1000, std::nullopt, eight.runner()));
  EXPECT_EQ(played(s.db()), by_one);
}

TEST(DaySim, ARecordingThatFailsWhileTheNextDayIsPlayedKeepsNothing) {
  testing::SaveSession s;
  testing::start_sample_season(s);
  testing::copy_to_twin(s);
  db::Connection& c = s.db();
  // Lines already stored for the home side of a game of the fifth day: its first line fails on
  // the table's key, when the days before it are recorded and the sixth is being played.
  const std::string game = scalar_text(c, "SELECT id FROM games WHERE day = (SELECT DISTINCT day FROM games ORDER BY day "
                                          "LIMIT 1 OFFSET 4) ORDER BY id LIMIT 1");
  exec_ok(c, fmt::format("INSERT INTO box_lines SELECT {0}, p.id, p.program_id, 0, '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "
                         "0, 0, 0, 0, 0, 0, 0, 0, 0 FROM players p JOIN games g ON g.id = {0} "
                         "WHERE p.program_id = g.home_id AND p.status = 'rostered'",
                         game));
  const std::string stored = rows_text(c, "SELECT * FROM box_lines ORDER BY game_id, player_id");
  WorkerPool eight(8);
  auto failed = sim_through_day(c, *load_game_row(c), 1000, std::nullopt, eight.runner());
  ASSERT_FALSE(failed);
  EXPECT_EQ(format_app_error(failed.error()),
            "database error: UNIQUE constraint failed: box_lines.game_id, box_lines.player_id");
  EXPECT_EQ(scalar_text(c, "SELECT COUNT(*) FROM games WHERE home_pts IS NOT NULL"), "0");
  EXPECT_EQ(rows_text(c, "SELECT * FROM box_lines ORDER BY game_id, player_id"), stored);
  EXPECT_EQ(scalar_text(c, "PRAGMA foreign_keys"), "1");

  // Without the stored lines the same save plays the season its twin plays.
  exec_ok(c, "DELETE FROM box_lines WHERE game_id = " + game);
  ASSERT_TRUE(sim_through_day(c, *load_game_row(c), 1000, std::nullopt, eight.runner()));
  const std::string after_failure = played(c);
  s.ok("open_save", R"({"id":"twin"})");
  ASSERT_TRUE(sim_through_day(s.db(), *load_game_row(s.db()), 1000, std::nullopt, eight.runner()));
  EXPECT_EQ(played(s.db()), after_failure);
}

}  // namespace
}  // namespace quill::app
