// The days of a season played on one thread and on eight give the same save: the games of a day
// are played apart, their results written in game order.
#include <gtest/gtest.h>

#include <string>

#include <fmt/core.h>

#include "app/data_folder.hpp"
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
  auto saves = saves_dir();
  ASSERT_TRUE(saves);
  exec_ok(s.db(), fmt::format("VACUUM INTO '{}'", (*saves / "twin.sqlite").string()));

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

}  // namespace
}  // namespace quill::app
