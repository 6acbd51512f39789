// Opening the postseason: a conference tournament per conference of four or more under the
// rule (every member, the best eight, or none), numbered by the conference id, from day 106.
#include <gtest/gtest.h>

#include <string>

#include "app/advance/postseason_start.hpp"
#include "tests/app/db_fixtures.hpp"
#include "tests/app/season_fixture.hpp"

namespace quill::app {
namespace {

using testing_db::rows_text;

// Conferences 7, 8 and 9 of 12, 6 and 3 programs; no games played, so standings follow ids.
std::string league_sql(std::string_view rules) {
  std::string sql =
      "INSERT INTO game (id, name, seed, created_at, year, phase, rules) VALUES (1, 'League', 42, 't', 2027, "
      "'postseason', '" + std::string(rules) + "');";
  for (const std::int64_t conf : {7, 8, 9}) sql += testing::conference_sql(conf);
  std::int64_t id = 1;
  for (const auto& [conf, size] : {std::pair{7, 12}, std::pair{8, 6}, std::pair{9, 3}}) {
    for (int i = 0; i < size; ++i, ++id) sql += testing::program_sql(id, conf, 50);
  }
  return sql;
}

TEST(PostseasonStart, EachRuleGivesItsConferenceTournaments) {
  struct Case {
    const char* rules;
    const char* brackets;  // number|first day|teams
  };
  const Case cases[] = {
      {R"({"conference_tournaments":"all"})", "7|106|12\n8|106|6"},
      {R"({"conference_tournaments":"top_eight"})", "7|106|8\n8|106|6"},
      {R"({"conference_tournaments":"none"})", ""},
  };
  for (const Case& k : cases) {
    db::Connection c = testing_db::memory_save(league_sql(k.rules));
    ASSERT_TRUE(start_postseason(c, load_game_row(c).value())) << k.rules;
    EXPECT_EQ(rows_text(c, "SELECT b.number, b.first_day, COUNT(t.seed) FROM brackets b JOIN bracket_teams t ON "
                           "t.bracket_id = b.id WHERE b.stage = 'conference' GROUP BY b.id ORDER BY b.number"),
              k.brackets)
        << k.rules;
  }
  // Seeds in standings order; the best eight under top_eight, their first games from day 106.
  db::Connection c = testing_db::memory_save(league_sql(R"({"conference_tournaments":"top_eight"})"));
  ASSERT_TRUE(start_postseason(c, load_game_row(c).value()));
  EXPECT_EQ(rows_text(c, "SELECT group_concat(program_id, ',') FROM (SELECT t.program_id FROM bracket_teams t JOIN "
                         "brackets b ON b.id = t.bracket_id WHERE b.number = 7 ORDER BY t.seed)"),
            "1,2,3,4,5,6,7,8");
  EXPECT_EQ(rows_text(c, "SELECT MIN(day), COUNT(*) FROM games WHERE stage = 'conference'"), "106|6");
}

}  // namespace
}  // namespace quill::app
