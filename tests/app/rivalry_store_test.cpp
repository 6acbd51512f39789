// The rivalry tables: a season's games read as the tally wants them, the chosen rivalries kept
// with their first season, and the tally rebuilt from stored seasons.
#include <gtest/gtest.h>

#include "app/advance/rivalries.hpp"
#include "app/tables/rivalries.hpp"
#include "tests/app/db_fixtures.hpp"
#include "tests/app/game_state_fixture.hpp"

namespace quill::app {
namespace {

using testing_db::exec_ok;
using testing_db::game_sql;
using testing_db::rows_text;
using testing_db::scalar_text;

// A linescore lists one side's periods, a bar, then the other's. Overtimes are the periods beyond
// the two halves: three give 1, five give 3, and a game without a linescore gives 0.
TEST(RivalryStore, OvertimesAndRoundsOfAGame) {
  EXPECT_EQ(linescore_overtimes(std::nullopt), 0);
  EXPECT_EQ(linescore_overtimes(std::string("35,37|30,40")), 0);
  EXPECT_EQ(linescore_overtimes(std::string("35,37,8|30,40,5")), 1);
  EXPECT_EQ(linescore_overtimes(std::string("35,37,8,6,4|30,40,8,6,7")), 3);
  struct Case {
    std::string_view stage;
    std::int64_t slot, teams;
    int round;
  };
  // Rounds run through the whole postseason, from 1 for a conference tournament to 8 for the
  // final. In a region of 16, slots 1 to 8 are round 3, 9 to 12 round 4, 13 and 14 round 5, and 15
  // round 6. A region of 5 is numbered like one of 8, so slot 5 already belongs to its second
  // round.
  const Case cases[] = {{"regular", 0, 0, 0},    {"conference", 3, 8, 1}, {"first_four", 1, 2, 2},
                        {"region", 1, 16, 3},    {"region", 8, 16, 3},    {"region", 9, 16, 4},
                        {"region", 12, 16, 4},   {"region", 13, 16, 5},   {"region", 14, 16, 5},
                        {"region", 15, 16, 6},   {"region", 3, 5, 3},     {"region", 5, 5, 4},
                        {"final_four", 1, 4, 7}, {"final_four", 2, 4, 7}, {"final_four", 3, 4, 8}};
  for (const Case& c : cases) EXPECT_EQ(rivalry_round(c.stage, c.slot, c.teams), c.round) << c.stage << " " << c.slot;
}

// 2027: 1 and 2 meet three times; the conference tournament game ends 2's season, the
// national one does not end 1's (1 plays on).
constexpr std::string_view kSeason =
    "INSERT INTO seasons (program_id, year, w, l, conf_w, conf_l, conf_rank, finish, prestige_before, prestige_after)"
    " VALUES (1, 2027, 20, 5, 10, 2, 1, 'first_round', 60, 61), (2, 2027, 18, 7, 9, 3, 2, 'conference', 50, 50),"
    " (3, 2027, 10, 15, 5, 7, 1, 'first_round', 40, 40), (4, 2027, 9, 16, 4, 8, 2, 'none', 30, 30);"
    "INSERT INTO brackets (id, year, stage, number, format, first_day, champion_id) VALUES"
    " (1, 2027, 'conference', 1, 'knockout', 100, 1), (2, 2027, 'region', 1, 'knockout', 110, NULL);"
    "INSERT INTO bracket_teams VALUES (1, 1, 1), (1, 2, 2), (2, 1, 1), (2, 2, 3);";

// The conference bracket holds 1 and 2, the region 1 and 3. That makes 2 the program that misses
// the national tournament, and gives each conference one first-against-second race.
TEST(RivalryStore, ASeasonIsReadInPlayOrderWithEliminationsAndRaces) {
  db::Connection c = testing_db::league("postseason", kSeason);
  // Game 5 has no score, so it is left out and isn't 3's last game either; that is still the
  // region loss in game 4. The update gives game 1 a third period, which is its one overtime.
  exec_ok(c, game_sql(1, 5, "regular", 1, 2, "70, 68") + game_sql(2, 9, "regular", 2, 1, "80, 60") +
                 game_sql(3, 100, "conference", 1, 2, "66, 60", 0, "1") + game_sql(4, 110, "region", 1, 3, "75, 70", 0, "2") +
                 game_sql(5, 120, "regular", 3, 4) +
                 "UPDATE games SET linescore = '30,38,8|30,38,2' WHERE id = 1;");
  auto season = scan_rivalry_games(c, 2027);
  ASSERT_TRUE(season) << format_app_error(season.error());
  ASSERT_EQ(season->games.size(), 4u) << "unplayed games are left out";
  const RivalryGame& first = season->games[0];
  EXPECT_EQ(first.home, 1);
  EXPECT_EQ(first.overtimes, 1);
  EXPECT_FALSE(first.both_in_tournament) << "2 did not reach the national bracket";
  EXPECT_FALSE(first.elimination) << "a regular-season game never eliminates";
  // Index 2 is the conference game on day 100: the games come in day order, after the
  // regular-season games of days 5 and 9.
  EXPECT_EQ(season->games[2].round, 1);
  EXPECT_TRUE(season->games[2].elimination) << "2's season ends in its conference final";
  // A region with two teams has one game, and it is still round 3, because the round depends on
  // the stage as well as the slot.
  EXPECT_EQ(season->games[3].round, 3);
  EXPECT_TRUE(season->games[3].elimination) << "3 loses its last game of the year";
  EXPECT_TRUE(season->games[3].both_in_tournament);
  // One race for each conference, between its conf_rank 1 and 2: 1 against 2, and 3 against 4.
  // Programs without a season row make none.
  ASSERT_EQ(season->races.size(), 2u);
  EXPECT_EQ(season->races[0].first, 1);
  EXPECT_EQ(season->races[0].second, 2);
  EXPECT_EQ(season->races[1].first, 3);
}

// Each call passes the full list of chosen rivalries for a year. A pair already stored keeps its
// first season and takes the new heat; a pair not in the list is removed.
TEST(RivalryStore, ChosenRivalriesKeepTheSeasonTheyBeganIn) {
  db::Connection c = testing_db::league("postseason");
  const HeatRow a{1, 2, 12.0, 6, 3}, b{3, 4, 10.0, 7, 2};
  ASSERT_TRUE(update_rivalries(c, 2027, std::vector<HeatRow>{a, b}));
  const HeatRow a2{1, 2, 14.5, 8, 4};
  // Leaving b out of the 2028 list is what drops it.
  ASSERT_TRUE(update_rivalries(c, 2028, std::vector<HeatRow>{a2}));
  EXPECT_EQ(rows_text(c, "SELECT program_a, program_b, since, heat FROM rivalries ORDER BY program_a"), "1|2|2027|14.5");
  // A pair that returns counts as new: b was first chosen in 2027 but now begins in 2029, while a,
  // never dropped, keeps 2027.
  ASSERT_TRUE(update_rivalries(c, 2029, std::vector<HeatRow>{a2, b}));
  EXPECT_EQ(rows_text(c, "SELECT program_a, since FROM rivalries ORDER BY program_a"), "1|2027\n3|2029");
}

// Rebuilding is meant for a save without a tally, while refreshing adds one season to whatever is
// there. The number of meetings tells the two apart.
TEST(RivalryStore, TheTallyIsRebuiltFromStoredSeasonsOnlyWhenMissing) {
  db::Connection c = testing_db::league("postseason", kSeason);
  exec_ok(c, game_sql(1, 5, "regular", 1, 2, "70, 68") + game_sql(2, 9, "regular", 2, 1, "80, 60"));
  ASSERT_TRUE(rebuild_rivalries(c));
  // 1 wins the first game 70-68 and 2 the second 80-60, so the pair has two meetings and one win
  // for program_a.
  EXPECT_EQ(rows_text(c, "SELECT program_a, program_b, meetings, a_wins FROM rivalry_heat"), "1|2|2|1");
  EXPECT_EQ(scalar_text(c, "SELECT COUNT(*) FROM rivalries"), "0") << "one season chooses no rivalry";
  // With a tally present nothing is rebuilt.
  exec_ok(c, game_sql(3, 12, "regular", 1, 2, "70, 60"));
  ASSERT_TRUE(rebuild_rivalries(c));
  // Still 2 although a third game is now stored, because the tally wasn't empty.
  EXPECT_EQ(scalar_text(c, "SELECT meetings FROM rivalry_heat"), "2");
  // The advance's step adds a season to what is stored.
  ASSERT_TRUE(refresh_rivalries(c, 2027));
  // Refreshing adds all three games of 2027 to the 2 already counted, 2 + 3 = 5. It doesn't check
  // whether a season is in the tally, so it must be called once per season.
  EXPECT_EQ(scalar_text(c, "SELECT meetings FROM rivalry_heat"), "5");
}

// A played game alone is not enough: without a seasons row both calls succeed and write nothing.
TEST(RivalryStore, NothingHappensBeforeAnySeason) {
  db::Connection c = testing_db::league("regular_season", game_sql(1, 5, "regular", 1, 2, "70, 68"));
  ASSERT_TRUE(rebuild_rivalries(c));
  ASSERT_TRUE(refresh_rivalries(c, 2027));
  EXPECT_EQ(scalar_text(c, "SELECT COUNT(*) FROM rivalry_heat"), "0");
}

}  // namespace
}  // namespace quill::app
