// The season's played games as records and game entries: possessions as stored or 68, the
// mean at least 1, neutral sites, conference games, a tie counted as an away win, and games
// not played or of other years left out.
#include <gtest/gtest.h>

#include <string>

#include <fmt/core.h>

#include "app/tables/season_results.hpp"
#include "tests/app/db_fixtures.hpp"
#include "tests/app/season_fixture.hpp"

namespace quill::app {
namespace {

using testing_db::memory_save;

// Six games among four programs of one conference: four played in 2027, one of 2027 without
// scores, and one of 2026 that would change the records of 1 and 2 if the year were ignored.
std::string results_league() {
  std::string sql = testing::conference_sql(1);
  for (int i = 1; i <= 4; ++i) sql += testing::program_sql(i, 1, 50);
  // year, day, conference, neutral, home, away, home_pts, away_pts, home_poss, away_poss
  sql +=
      "INSERT INTO games (year, day, stage, conference, neutral, home_id, away_id, home_pts, away_pts, home_poss, "
      "away_poss) VALUES "
      "(2027, 1, 'regular', 0, 0, 1, 2, 80, 70, NULL, NULL),"
      "(2027, 2, 'regular', 1, 0, 2, 1, 60, 61, NULL, 70),"
      "(2027, 3, 'regular', 1, 1, 3, 4, 70, 71, 0, 1),"
      "(2027, 4, 'regular', 0, 0, 3, 1, 65, 65, 71, 70),"
      "(2027, 5, 'regular', 1, 0, 4, 3, NULL, NULL, NULL, NULL),"
      "(2026, 9, 'regular', 1, 0, 1, 2, 90, 50, 70, 70);";
  return sql + std::string(testing_db::kGameRow);
}

// Venue is seen from the entry's own program: 1 at home, -1 away, 0 at a neutral site.
std::string entry_text(const TeamGame& g) {
  return fmt::format("{} v {} {}-{} poss {} venue {}{}", g.program, g.opponent, g.points_for, g.points_against,
                     g.possessions, g.venue, g.won ? " won" : "");
}

TEST(SeasonResults, RecordsAndEntriesOfThePlayedGames) {
  auto c = memory_save(results_league());
  auto r = load_season_results(c, 2027);
  ASSERT_TRUE(r) << format_app_error(r.error());
  std::vector<std::string> entries;
  for (const TeamGame& g : r->games) entries.push_back(entry_text(g));
  // Each game gives the home entry, then the away entry, in day order. Possessions are one whole
  // number for both sides: day 2 has NULL and 70, so (68 + 70) / 2 = 69; day 3 has 0 and 1, whose
  // mean is raised to 1; day 4 has 71 and 70, and 70.5 becomes 70.
  EXPECT_EQ(entries, (std::vector<std::string>{
                         "1 v 2 80-70 poss 68 venue 1 won", "2 v 1 70-80 poss 68 venue -1",
                         "2 v 1 60-61 poss 69 venue 1", "1 v 2 61-60 poss 69 venue -1 won",
                         "3 v 4 70-71 poss 1 venue 0", "4 v 3 71-70 poss 1 venue 0 won",
                         "3 v 1 65-65 poss 70 venue 1", "1 v 3 65-65 poss 70 venue -1 won",
                     }));
  // Wins, losses, then the conference games among them. Program 1 wins on days 1 and 2 and takes
  // the 65-65 tie as the away side; just day 2 was a conference game, so 3-0 and 1-0.
  EXPECT_EQ(season_record_of(*r, 1), (TeamRecord{3, 0, 1, 0}));
  EXPECT_EQ(season_record_of(*r, 2), (TeamRecord{0, 2, 0, 1}));
  EXPECT_EQ(season_record_of(*r, 3), (TeamRecord{0, 2, 0, 1}));
  EXPECT_EQ(season_record_of(*r, 4), (TeamRecord{1, 0, 1, 0}));
  // A year without games is a successful, empty load, and a program without a record gives nullopt
  // rather than 0-0.
  auto empty = load_season_results(c, 2030);
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->records.empty());
  EXPECT_TRUE(empty->games.empty());
  EXPECT_EQ(season_record_of(*empty, 1), std::nullopt);
}

// Day 5 has neither score and is passed over, but one score without the other, or a negative one,
// fails the whole load instead of dropping that game.
TEST(SeasonResults, ScoresThatDoNotFitFailTheLoad) {
  for (std::string_view change : {"UPDATE games SET away_pts = NULL WHERE day = 1",
                                  "UPDATE games SET home_pts = -1 WHERE day = 1"}) {
    SCOPED_TRACE(change);
    // A new save for each change, so the second case does not fail because of the first one's
    // damage.
    auto c = memory_save(results_league());
    testing_db::exec_ok(c, change);
    auto r = load_season_results(c, 2027);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().kind, AppError::Kind::Database);
  }
}

}  // namespace
}  // namespace quill::app
