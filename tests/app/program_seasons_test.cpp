// Program season rows on a save played through two seasons: a program's history newest first
// against the stored seasons, games, evaluations and class ranks; the season review's order by
// finish and NET rank; and the rows' edges (an unknown finish, a season without a NET rank or a
// conference, a program without a closed season).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/history/program_seasons.hpp"
#include "app/unlocks/national_class_ranks.hpp"
#include "tests/app/played_seasons_fixture.hpp"

namespace quill::app {
namespace {

using testing_db::exec_ok;
using testing_db::rows_text;
using testing_db::scalar_text;

using testing::parsed;

// Gives the member as JSON text, so a string keeps its quotes and a missing value reads as null;
// expected texts below are written the same way. The key must be present, since the result of find
// is dereferenced directly.
std::string member(const json::Value& row, std::string_view key) { return json::to_string(*row.find(key)); }

TEST(ProgramSeasons, HistoryMatchesTheStoredSeasonsNewestFirst) {
  testing::SaveSession s;
  testing::open_played_save(s, 2);
  // Program 1 is asked for by id, and the SQL below names the same id literally, so both must
  // change together.
  const json::Value rows = parsed(s.ok("program_history", R"({"programId":1})"));
  ASSERT_EQ(rows.array()->size(), 2u);
  std::vector<std::string> got;
  for (const json::Value& r : *rows.array()) {
    const std::string year = member(r, "year");
    // The year stays as text because it is appended to each query below; it picks the stored
    // season to compare, while the order of the rows is checked separately after the loop.
    got.push_back(year);
    // Both sides build one text such as 20-12 11-7 3 "none", the SQL adding the quotes that JSON
    // puts around finish. In SQL a NULL in one of these columns would make the whole expected text
    // NULL, so the check needs all six stored.
    EXPECT_EQ(member(r, "w") + "-" + member(r, "l") + " " + member(r, "conf_w") + "-" + member(r, "conf_l") + " " +
                  member(r, "conf_rank") + " " + member(r, "finish"),
              scalar_text(s.db(), "SELECT w || '-' || l || ' ' || conf_w || '-' || conf_l || ' ' || conf_rank || ' \"' || "
                                  "finish || '\"' FROM seasons WHERE program_id = 1 AND year = " + year));
    // Points of every played game of the year, every stage.
    EXPECT_EQ(member(r, "points_for") + "/" + member(r, "points_against"),
              scalar_text(s.db(), "SELECT SUM(CASE WHEN home_id = 1 THEN home_pts ELSE away_pts END) || '/' || "
                                  "SUM(CASE WHEN home_id = 1 THEN away_pts ELSE home_pts END) FROM games WHERE "
                                  "home_pts IS NOT NULL AND 1 IN (home_id, away_id) AND year = " + year));
    // The coach comes from the evaluation of that same year, so an older row must name who coached
    // then, not who holds the job now.
    EXPECT_EQ(member(r, "coach"), scalar_text(s.db(), "SELECT '\"' || k.first_name || ' ' || k.last_name || '\"' FROM "
                                                      "evaluations e JOIN coaches k ON k.id = e.coach_id WHERE "
                                                      "e.program_id = 1 AND e.year = " + year));
    // The result has two layers: the outer one fails on a database error, and the inner one is
    // empty when the year has no ranks, for which the row must show null.
    auto ranks = national_class_ranks(s.db(), std::stoll(year));
    ASSERT_TRUE(ranks);
    EXPECT_EQ(member(r, "class_rank"), *ranks ? std::to_string((*ranks)->at(1)) : std::string("null"));
  }
  // Comparing the texts is enough, as the years have the same number of digits.
  EXPECT_GT(got[0], got[1]);
  // An unknown program is answered with an empty list and is no error, while a missing programId
  // is refused with the exact message below.
  EXPECT_EQ(s.ok("program_history", R"({"programId":999})"), "[]");
  EXPECT_EQ(s.err("program_history", "{}"),
            R"("invalid args `programId` for command `program_history`: command program_history missing required key programId")");
}

TEST(ProgramSeasons, ReviewOrdersByFinishThenNetRank) {
  testing::SaveSession s;
  testing::open_played_save(s, 2);
  EXPECT_EQ(s.ok("season_review"), "[]") << "the current season has not closed";
  // The review of the last closed season.
  exec_ok(s.db(), "UPDATE game SET year = year - 1");
  // Clears one NET rank in the year under review, so that the ordering check below also meets a
  // row without one. It must follow the change of the game's year, which its subquery reads.
  exec_ok(s.db(), "UPDATE seasons SET net_rank = NULL WHERE program_id = 2 AND year = (SELECT year FROM game)");
  const json::Value rows = parsed(s.ok("season_review"));
  ASSERT_EQ(std::to_string(rows.array()->size()), scalar_text(s.db(), "SELECT COUNT(*) FROM seasons, game WHERE seasons.year = game.year"));
  // Best finish first. A row's place is its index here, from 0 for the champion to 9 for none; a
  // finish not in the list would get 10 and so count as last.
  const std::vector<std::string> order = {"\"champion\"",     "\"finals\"",      "\"final_four\"",
                                          "\"elite_eight\"",  "\"sweet_sixteen\"", "\"second_round\"",
                                          "\"first_round\"",  "\"first_four\"",  "\"conference\"", "\"none\""};
  const auto place = [&](const json::Value& r) {
    return std::find(order.begin(), order.end(), member(r, "finish")) - order.begin();
  };
  for (std::size_t i = 1; i < rows.array()->size(); ++i) {
    const json::Value& a = rows.array()->at(i - 1);
    const json::Value& b = rows.array()->at(i);
    ASSERT_LE(place(a), place(b));
    // NET ranks are compared only between neighbours with the same finish; a later finish may
    // start again with a better rank.
    if (place(a) != place(b)) continue;
    // A missing rank counts as 999, which requires the row without one to come after the ranked
    // rows of its finish.
    const auto net = [](const json::Value& r) {
      const json::Value* n = r.find("net_rank");
      return n->is_null() ? 999 : std::get<std::int64_t>(n->v);
    };
    EXPECT_LE(net(a), net(b));
  }
  // The review leaves the class rank null in every row, unlike a program's history, which fills it
  // when the year has ranks.
  for (const json::Value& r : *rows.array()) EXPECT_EQ(member(r, "class_rank"), "null");
  // every program's points, its home and away games summed apart, against one pass of the year's games
  std::map<std::int64_t, std::string> points;
  // Keyed by program id, the map puts the rows back into the ascending order of the SQL below,
  // since the review itself is ordered by finish.
  for (const json::Value& r : *rows.array())
    points[std::get<std::int64_t>(r.find("program_id")->v)] = member(r, "points_for") + "/" + member(r, "points_against");
  std::string by_program;
  for (const auto& [id, pf_pa] : points) by_program += (by_program.empty() ? "" : "\n") + std::to_string(id) + " " + pf_pa;
  // The LEFT JOIN keeps a program without a played game in the year, and COALESCE turns its empty
  // sums into 0/0.
  EXPECT_EQ(by_program, rows_text(s.db(), "SELECT s.program_id || ' ' || COALESCE(SUM(CASE WHEN g.home_id = s.program_id "
                                          "THEN g.home_pts ELSE g.away_pts END), 0) || '/' || COALESCE(SUM(CASE WHEN "
                                          "g.home_id = s.program_id THEN g.away_pts ELSE g.home_pts END), 0) FROM seasons "
                                          "s JOIN game ON game.year = s.year LEFT JOIN games g ON g.year = s.year AND "
                                          "g.home_pts IS NOT NULL AND s.program_id IN (g.home_id, g.away_id) "
                                          "GROUP BY s.program_id ORDER BY s.program_id"));
}

TEST(ProgramSeasons, RowEdges) {
  testing::SaveSession s;
  testing::open_played_save(s, 2);
  const std::string first = scalar_text(s.db(), "SELECT MIN(year) FROM seasons");
  // The three edges are set on one season, the oldest, so that a single row shows how each is
  // answered; the finish runner_up is not among those the review test lists.
  exec_ok(s.db(), "UPDATE seasons SET finish = 'runner_up', net_rank = NULL, conference_id = NULL WHERE program_id = 1 "
                  "AND year = " + first);
  // Moves the program to the conference with the highest id, so the abbreviation expected below
  // can be traced to the program's present conference once the season names none.
  exec_ok(s.db(), "UPDATE programs SET conference_id = (SELECT MAX(id) FROM conferences) WHERE id = 1");
  const json::Value rows = parsed(s.ok("program_history", R"({"programId":1})"));
  // Rows come newest first, so the changed season is the last one.
  const json::Value& oldest = rows.array()->back();
  EXPECT_EQ(member(oldest, "finish"), "\"none\"");
  EXPECT_EQ(member(oldest, "net_rank"), "null");
  EXPECT_EQ(member(oldest, "conference"), "\"" + scalar_text(s.db(), "SELECT abbrev FROM conferences ORDER BY id DESC LIMIT 1") + "\"");
  // A count past 32 bits fails the whole query as a database error, logged.
  exec_ok(s.db(), "UPDATE seasons SET w = 4294967296 WHERE program_id = 1 AND year = " + first);
  // 4294967296 is 2 to the 32nd power, one more than 32 unsigned bits can hold. The other season
  // is still readable, yet no partial history is returned.
  EXPECT_NE(s.err("program_history", R"({"programId":1})").find("database error"), std::string::npos);
  EXPECT_NE(s.log().find("database error"), std::string::npos);
}

}  // namespace
}  // namespace quill::app
