#include <gtest/gtest.h>

#include <string>

#include <fmt/core.h>

#include "app/season/sim_rotations.hpp"
#include "app/tables/rosters.hpp"
#include "app/tables/rotations.hpp"
#include "tests/app/db_fixtures.hpp"
#include "tests/app/season_fixture.hpp"

namespace quill::app {
namespace {

using testing::player_sql;
using testing::players_sql;
using testing::program_sql;
using testing_db::exec_ok;
using testing_db::memory_save;

// Program 1: six players, one with 65.5 in every rating; program 2: five; program 3: only a
// recruit, so no roster; program 4: nobody.
std::string roster_league() {
  std::string sql = testing::conference_sql(1);
  for (int i = 1; i <= 4; ++i) sql += program_sql(i, 1, 50);
  sql += players_sql(12, 1, 5, 600) + player_sql(11, 1, 4, 655, 83) + players_sql(21, 2, 5, 500) +
         player_sql(31, 3, 0, 500, 78, "recruit");
  return sql + std::string(testing_db::kGameRow);
}

TEST(SimRosters, EveryProgramsRosteredPlayersInIdOrder) {
  auto c = memory_save(roster_league());
  auto all = load_sim_rosters(c, std::nullopt);
  ASSERT_TRUE(all) << format_app_error(all.error());
  ASSERT_EQ(all->size(), 2u);  // programs 3 and 4 have no rostered player
  const auto& one = all->at(1);
  ASSERT_EQ(one.size(), 6u);
  EXPECT_EQ(one[0].id, 11);
  EXPECT_EQ(one[0].listed, Position::C);
  EXPECT_EQ(one[0].height, 83);
  EXPECT_EQ(one[0].condition, 100);
  for (double r : one[0].ratings) EXPECT_EQ(r, 65.5);  // tenths kept
  EXPECT_EQ(one[1].id, 12);

  auto only = load_sim_rosters(c, 2);
  ASSERT_TRUE(only);
  ASSERT_EQ(only->size(), 1u);
  EXPECT_EQ(only->at(2).size(), 5u);
}

TEST(SimRotations, KeepsTheStoredCardsThatStillFit) {
  auto c = memory_save(roster_league());
  // 1: the sixth entry (31) is not on the roster: dropped, 190 minutes remain: kept.
  // 2: 100 minutes in all: dropped. 3: a card but no roster: dropped.
  exec_ok(c,
          "INSERT INTO rotations (program_id, slot, player_id, minutes) VALUES "
          "(1, 0, 12, 40), (1, 1, 13, 40), (1, 2, 14, 40), (1, 3, 15, 40), (1, 4, 16, 30), (1, 5, 31, 10),"
          "(2, 0, 21, 20), (2, 1, 22, 20), (2, 2, 23, 20), (2, 3, 24, 20), (2, 4, 25, 20),"
          "(3, 0, 31, 40)");
  auto stored = load_rotations(c, std::nullopt);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->size(), 3u);
  EXPECT_EQ(stored->at(1), (StoredCard{{12, 13, 14, 15, 16, 31}, {40, 40, 40, 40, 30, 10}}));

  auto rosters = load_sim_rosters(c, std::nullopt);
  ASSERT_TRUE(rosters);
  auto kept = load_sim_rotations(c, *rosters);
  ASSERT_TRUE(kept);
  ASSERT_EQ(kept->size(), 1u);
  // Places in program 1's roster (11 is place 0): the card's five, then 11 with no minutes.
  EXPECT_EQ(kept->at(1).order, (std::vector<std::size_t>{1, 2, 3, 4, 5, 0}));
  EXPECT_EQ(kept->at(1).minutes, (std::vector<std::uint8_t>{40, 40, 40, 40, 30, 0}));
}

TEST(SimRosters, MinutesOfThePlayedGamesFromADayOn) {
  auto c = memory_save(roster_league());
  exec_ok(c,
          "INSERT INTO games (id, year, day, stage, home_id, away_id, home_pts, away_pts) VALUES "
          "(1, 2027, 5, 'regular', 1, 2, 70, 60), (2, 2027, 9, 'regular', 1, 2, 71, 61), "
          "(3, 2027, 8, 'regular', 2, 1, 65, 66), (4, 2027, 10, 'regular', 1, 2, NULL, NULL), "
          "(5, 2026, 9, 'regular', 1, 2, 80, 70);");
  const auto box = [&](int game, int player, int program, int sec) {
    exec_ok(c, fmt::format("INSERT INTO box_lines (game_id, player_id, program_id, slot, position, started, sec, fgm, "
                           "fga, tpm, tpa, ftm, fta, orb, drb, ast, stl, blk, tov, pf, pts, pm, dfga, dfgm, dsaved) "
                           "VALUES ({}, {}, {}, 0, 'PG', 1, {}, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)",
                           game, player, program, sec));
  };
  box(1, 12, 1, 2400);
  box(2, 12, 1, 2280);
  box(3, 12, 1, 2100);
  box(4, 12, 1, 600);
  box(5, 12, 1, 600);
  box(2, 21, 2, 0);
  auto h = load_minutes_history(c, 2027, 6);
  ASSERT_TRUE(h) << format_app_error(h.error());
  // Day 5 is before the window, day 10 unplayed, 2026 another year.
  EXPECT_EQ(h->at(12), (std::vector<GameMinutes>{{35.0, 8}, {38.0, 9}}));
  EXPECT_EQ(h->at(21), (std::vector<GameMinutes>{{0.0, 9}}));
  EXPECT_EQ(h->size(), 2u);
}

}  // namespace
}  // namespace quill::app
