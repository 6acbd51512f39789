// The board's mandate for the user's coach: when it exists, the basis from the hire terms, the
// expectation with and without a preseason rank, the NET place and pace once games are played,
// the security of the latest evaluation at the program, the grace seasons and the JSON form.
#include <gtest/gtest.h>

#include <string>

#include <fmt/core.h>

#include "app/career/board_expectations.hpp"
#include "app/tables/game.hpp"
#include "tests/app/db_fixtures.hpp"
#include "tests/app/season_fixture.hpp"

namespace quill::app {
namespace {

using testing_db::exec_ok;
using testing_db::memory_save;

// Four programs of prestige 40, the user's (1) coached by coach 7, hired in 2026 at prestige 60.
std::string mandate_league() {
  std::string sql = testing::conference_sql(1);
  for (int i = 1; i <= 4; ++i) sql += testing::program_sql(i, 1, 40);
  sql +=
      "INSERT INTO coaches (id, program_id, first_name, last_name, role, recruiting, hired_year, hire_prestige) "
      "VALUES (7, 1, 'Ann', 'Coach', 'head', 50, 2026, 60), (8, 2, 'Bo', 'Other', 'head', 50, 2020, 40);"
      "INSERT INTO game (id, name, seed, created_at, year, phase, user_program_id) "
      "VALUES (1, 'League', 42, 't', 2027, 'preseason', 1);";
  return sql;
}

std::optional<Mandate> mandate_of(db::Connection& c) {
  auto game = load_game_row(c);
  EXPECT_TRUE(game) << format_app_error(game.error());
  auto m = load_mandate(c, *game);
  EXPECT_TRUE(m) << format_app_error(m.error());
  return m ? *m : std::nullopt;
}

std::string json_of(const std::optional<Mandate>& m) {
  json::Writer w;
  write_mandate_json(w, m);
  return w.take();
}

TEST(BoardExpectations, NoMandateOutsideTheSeasonOrWithoutACoach) {
  auto c = memory_save(mandate_league());
  for (const char* phase : {"postseason_wrap", "program_investment", "recruiting", "development"}) {
    exec_ok(c, fmt::format("UPDATE game SET phase = '{}'", phase));
    EXPECT_EQ(mandate_of(c), std::nullopt) << phase;
  }
  EXPECT_EQ(json_of(std::nullopt), "null");
  for (const char* phase : {"preseason", "regular_season", "postseason"}) {
    exec_ok(c, fmt::format("UPDATE game SET phase = '{}'", phase));
    EXPECT_NE(mandate_of(c), std::nullopt) << phase;
  }
  exec_ok(c, "UPDATE coaches SET role = 'assistant' WHERE id = 7");
  EXPECT_EQ(mandate_of(c), std::nullopt);
  exec_ok(c, "UPDATE game SET user_program_id = NULL");
  EXPECT_EQ(mandate_of(c), std::nullopt);
}

TEST(BoardExpectations, BeforeTheFirstGameTheBasisAndTheDefaults) {
  auto c = memory_save(mandate_league());
  // Fallen from 60 to 40: halfway back, 50; no poll row, so the expectation is the basis.
  auto m = mandate_of(c);
  ASSERT_TRUE(m);
  EXPECT_DOUBLE_EQ(m->expectation, 50.0);
  EXPECT_EQ(m->goal, mandate_goal(50.0, 4, 68));
  EXPECT_EQ(json_of(m), fmt::format(R"({{"goal":{{"kind":"{}","net":{}}},"expectation":50.0,"net":null,)"
                                    R"("pace":null,"security":50,"status":"stable","seasons":2,"grace":1,)"
                                    R"("firing":true}})",
                                    enum_name(m->goal.kind), m->goal.net));
  // Risen since the hire: today's prestige; unrecorded terms: prestige, first season, full grace.
  exec_ok(c, "UPDATE coaches SET hire_prestige = 30 WHERE id = 7");
  EXPECT_DOUBLE_EQ(mandate_of(c)->expectation, 40.0);
  exec_ok(c, "UPDATE coaches SET hire_prestige = NULL, hired_year = NULL WHERE id = 7");
  m = mandate_of(c);
  EXPECT_DOUBLE_EQ(m->expectation, 40.0);
  EXPECT_EQ(m->seasons, 1);
  EXPECT_EQ(m->grace, 2);
  // The third season and later have no grace left.
  for (const auto& [hired, seasons] : {std::pair{2025, 3}, std::pair{2019, 9}}) {
    exec_ok(c, fmt::format("UPDATE coaches SET hired_year = {} WHERE id = 7", hired));
    m = mandate_of(c);
    EXPECT_EQ(m->seasons, seasons);
    EXPECT_EQ(m->grace, 0);
  }
  // The rule off: only the flag changes.
  exec_ok(c, R"(UPDATE game SET rules = '{"coach_firing":false}')");
  EXPECT_FALSE(mandate_of(c)->firing);
}

TEST(BoardExpectations, PollRankNetPlaceAndSecurity) {
  auto c = memory_save(mandate_league());
  exec_ok(c,
          "INSERT INTO preseason_rankings (year, program_id, rank, power, offense, defense, rebounding, bench) "
          "VALUES (2027, 1, 2, 0, 0, 0, 0, 0), (2026, 1, 1, 0, 0, 0, 0, 0);"
          "INSERT INTO games (year, day, stage, home_id, away_id, home_pts, away_pts) VALUES "
          "(2027, 1, 'regular', 1, 2, 80, 60), (2027, 2, 'regular', 3, 1, 50, 70), (2027, 3, 'regular', 4, 1, NULL, NULL);");
  auto m = mandate_of(c);
  ASSERT_TRUE(m);
  EXPECT_DOUBLE_EQ(m->expectation, evaluation_points(50.0, 2, 4, 68));
  ASSERT_TRUE(m->net);
  EXPECT_EQ(*m->net, 1u);
  EXPECT_EQ(m->pace, mandate_pace(1, 4, 68, m->expectation));
  // The latest evaluation at this program, whatever its year; one elsewhere does not count.
  exec_ok(c,
          "INSERT INTO evaluations (coach_id, year, program_id, expectation, score, grade, security, seasons, outcome) "
          "VALUES (7, 2024, 1, 50, 50, 0, 14, 1, 'kept'), (7, 2025, 1, 50, 50, 0, 34, 2, 'kept'),"
          "(7, 2026, 2, 50, 50, 0, 90, 1, 'kept');");
  m = mandate_of(c);
  EXPECT_EQ(m->security, 34);
  EXPECT_EQ(m->status, Security::HotSeat);
  // Program 4 has not played: no place, no pace.
  exec_ok(c, "UPDATE coaches SET program_id = 4 WHERE id = 7; UPDATE game SET user_program_id = 4");
  m = mandate_of(c);
  EXPECT_EQ(m->net, std::nullopt);
  EXPECT_EQ(m->pace, std::nullopt);
}

TEST(BoardExpectations, AMissingProgramRowIsTheDatabaseError) {
  auto c = memory_save(mandate_league());
  exec_ok(c, "PRAGMA foreign_keys = 0; UPDATE coaches SET program_id = 9 WHERE id = 7; UPDATE game SET user_program_id = 9");
  auto game = load_game_row(c);
  ASSERT_TRUE(game);
  auto m = load_mandate(c, *game);
  ASSERT_FALSE(m);
  EXPECT_EQ(format_app_error(m.error()), "database error: Query returned no rows");
}

}  // namespace
}  // namespace quill::app
