// The standings odds and their cache on a created save: the preseason simulates without
// touching the cache, the regular season's first call stores the opening and the current line
// (equal before any game), a second call reads them back, a played game replaces only the
// current line, an earlier season's rows go at the first store, and the other phases have no
// odds. Also the odds stream's seed chain and a program that has no players left.
#include <gtest/gtest.h>

#include <string>

#include "app/odds/odds_driver.hpp"
#include "app/season/team_units.hpp"
#include "app/tables/game.hpp"
#include "tests/app/sim_fixture.hpp"

namespace quill::app {
namespace {

using testing_db::exec_ok;
using testing_db::rows_text;
using testing_db::scalar_text;

using testing::parsed;

// The (played, rows) groups of the cache, as "year|played|count" lines.
std::string cache_lines(db::Connection& c) {
  return rows_text(c, "SELECT year, played, COUNT(*) FROM standings_odds GROUP BY year, played ORDER BY year, played");
}

void create_sample(testing::SaveSession& s) {
  s.create(fmt::format(R"({{"name":"Odds","universe":{},"rules":{{"field":16}}}})",
                                  testing::sample_league_json()));
  s.ok("choose_program",
       R"({"programId":1,"firstName":"Ann","lastName":"Coach","recruiting":34,"scouting":33,"development":33})");
}

TEST(StandingsOdds, OddsStreamIsTheSeedThenTheStreamThenTheYearEachFinished) {
  // Worked apart from the code: a = mix((42 ^ G) + G), b = mix((a ^ 0x94e71000) + G),
  // c = mix((b ^ 2027) + G), state = (c + inc) * mult + inc.
  EXPECT_EQ(standings_odds_rng(42, 2027).state, 0xeb85792c5d786833ULL);
  EXPECT_NE(standings_odds_rng(43, 2027).state, standings_odds_rng(42, 2027).state);
  EXPECT_NE(standings_odds_rng(42, 2028).state, standings_odds_rng(42, 2027).state);
}

TEST(StandingsOdds, PreseasonSimulatesEachCallAndLeavesTheCacheAlone) {
  testing::SaveSession s;
  create_sample(s);
  const std::string first = s.ok("standings_odds");
  EXPECT_EQ(s.ok("standings_odds"), first);
  EXPECT_EQ(cache_lines(s.db()), "");
  const json::Value v = parsed(first);
  ASSERT_TRUE(v.is_array());
  ASSERT_FALSE(v.array()->empty());
  std::int64_t previous = 0;
  for (const json::Value& e : *v.array()) {
    EXPECT_TRUE(e.find("opening")->is_null());
    const std::int64_t id = std::get<std::int64_t>(e.find("program_id")->v);
    EXPECT_GT(id, previous) << "sorted by program id";
    previous = id;
    ASSERT_NE(e.find("now")->object(), nullptr);
    EXPECT_EQ(e.find("now")->object()->size(), 3u);
  }
}

TEST(StandingsOdds, RegularSeasonCachesTheOpeningAndTheCurrentLine) {
  testing::SaveSession s;
  create_sample(s);
  EXPECT_EQ(testing::advance_to(s), R"("regular_season")");
  const std::string year = scalar_text(s.db(), "SELECT year FROM game");
  // An earlier season's rows are dropped by the first store of this one.
  exec_ok(s.db(), "INSERT INTO standings_odds SELECT g.year - 1, 12, p.id, 0.5, 0.5, 0.5 FROM game g, programs p");

  const std::string first = s.ok("standings_odds");
  const std::string programs = scalar_text(s.db(), "SELECT COUNT(DISTINCT program_id) FROM players WHERE status = 'rostered'");
  EXPECT_EQ(cache_lines(s.db()), year + "|-1|" + programs + "\n" + year + "|0|" + programs);
  // Before any game the two lines are one and the same stream.
  const json::Value lines = parsed(first);
  for (const json::Value& e : *lines.array()) {
    EXPECT_EQ(json::to_string(*e.find("now")), json::to_string(*e.find("opening")));
  }
  // A second call reads the cache: the same answer, and a planted value shows it is not rerun.
  EXPECT_EQ(s.ok("standings_odds"), first);
  exec_ok(s.db(), "UPDATE standings_odds SET field = 0.25 WHERE played = 0 AND program_id = 1");
  EXPECT_NE(s.ok("standings_odds").find(R"("field":0.25)"), std::string::npos);
  const std::string opening_rows = rows_text(s.db(), "SELECT * FROM standings_odds WHERE played = -1 ORDER BY program_id");

  // One simulated day: the opening line stays, the current one moves to the new count.
  s.ok("sim", R"({"scope":"day"})");
  const std::string played = scalar_text(
      s.db(), "SELECT COUNT(*) FROM games WHERE year = " + year + " AND stage = 'regular' AND home_pts IS NOT NULL");
  ASSERT_NE(played, "0");
  const std::string after = s.ok("standings_odds");
  EXPECT_EQ(rows_text(s.db(), "SELECT * FROM standings_odds WHERE played = -1 ORDER BY program_id"), opening_rows);
  EXPECT_EQ(rows_text(s.db(), "SELECT DISTINCT year, played FROM standings_odds ORDER BY played"),
            year + "|-1\n" + year + "|" + played);
  EXPECT_NE(after, first);
  EXPECT_EQ(s.ok("standings_odds"), after);
}

TEST(StandingsOdds, OtherPhasesHaveNoOdds) {
  testing::SaveSession s;
  create_sample(s);
  for (const char* phase : {"postseason", "postseason_wrap", "recruiting", "development"}) {
    exec_ok(s.db(), fmt::format("UPDATE game SET phase = '{}'", phase));
    EXPECT_EQ(s.ok("standings_odds"), "null") << phase;
  }
  EXPECT_EQ(cache_lines(s.db()), "");
}

TEST(StandingsOdds, AProgramWithoutPlayersTakesNoPartAndItsGamesAreLeftOut) {
  testing::SaveSession s;
  create_sample(s);
  exec_ok(s.db(), "UPDATE players SET status = 'departed' WHERE program_id = 2");
  auto game = load_game_row(s.db());
  ASSERT_TRUE(game);
  auto units = compute_team_units(s.db(), game->user_program_id);
  ASSERT_TRUE(units);
  ASSERT_FALSE(units->contains(2));
  auto outlooks = compute_standings_odds(s.db(), *game, *units, false);
  ASSERT_TRUE(outlooks) << format_app_error(outlooks.error());
  EXPECT_EQ(outlooks->size(), units->size());
  EXPECT_FALSE(outlooks->contains(2));
  const std::string answer = s.ok("standings_odds");
  EXPECT_EQ(answer.find(R"({"program_id":2,)"), std::string::npos);
}

TEST(StandingsOdds, OpeningReplaysPlayedGamesAndACurrentLineKeepsThem) {
  testing::SaveSession s;
  create_sample(s);
  EXPECT_EQ(testing::advance_to(s), R"("regular_season")");
  s.ok("sim", R"({"scope":"day"})");
  auto game = load_game_row(s.db());
  ASSERT_TRUE(game);
  auto units = compute_team_units(s.db(), game->user_program_id);
  ASSERT_TRUE(units);
  auto opening = compute_standings_odds(s.db(), *game, *units, true);
  auto now = compute_standings_odds(s.db(), *game, *units, false);
  ASSERT_TRUE(opening && now);
  EXPECT_NE(*opening, *now);
  // Wiping the scores makes the current line the opening line again.
  exec_ok(s.db(), "UPDATE games SET home_pts = NULL WHERE stage = 'regular'");
  auto unplayed = compute_standings_odds(s.db(), *game, *units, false);
  ASSERT_TRUE(unplayed);
  EXPECT_EQ(*unplayed, *opening);
}

}  // namespace
}  // namespace quill::app
