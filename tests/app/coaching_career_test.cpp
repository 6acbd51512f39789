// The coaching career on a small league at its Season Review (the golden fixture
// career_league): taking a job writes exactly its six changes in one transaction, a failure
// inside it leaves the save as it was and a failure after it keeps the move; a refused skill
// spend changes nothing.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/career/reputation.hpp"
#include "tests/app/save_fixture.hpp"

namespace quill::app {
namespace {

using testing_db::exec_ok;
using testing_db::rows_text;
using testing_db::scalar_text;

std::string career_league() {
  return testing::read_text(std::filesystem::path(QUILL_SOURCE_DIR) / "tests/golden/fixtures/career_league.sql");
}

// Everything taking a job may change.
constexpr std::array<std::string_view, 7> kMoveTables = {
    "SELECT id, program_id, hired_year, hire_prestige FROM coaches ORDER BY id",
    "SELECT user_program_id, phase, year FROM game",
    "SELECT program_id, slot, player_id FROM rotations ORDER BY program_id, slot",
    "SELECT program_id FROM plans ORDER BY program_id",
    "SELECT recruit_id FROM recruit_favorites ORDER BY recruit_id",
    "SELECT year, program_id, status FROM job_offers ORDER BY year, program_id",
    "SELECT year, program_id, conference_id, status FROM conference_invites ORDER BY year, program_id, conference_id",
};

struct CareerLeague : ::testing::Test {
  testing::SaveSession s;
  void SetUp() override { s.open(career_league()); }
  std::string snapshot() {
    std::string out;
    for (std::string_view q : kMoveTables) out += rows_text(s.db(), q) + "\n--\n";
    return out;
  }
};

TEST_F(CareerLeague, TakingAJobMovesTheCoachAndClearsBothPrograms) {
  const std::string state = s.ok("accept_offer", R"({"programId":3})");
  EXPECT_NE(state.find(R"("user_program_id":3)"), std::string::npos) << state;
  // The coach counts from next season, at the new program's prestige of now.
  EXPECT_EQ(rows_text(s.db(), "SELECT program_id, hired_year, hire_prestige FROM coaches WHERE id = 11"), "3|2031|70");
  EXPECT_EQ(scalar_text(s.db(), "SELECT user_program_id FROM game"), "3");
  // Neither program keeps a rotation or a plan; a third program keeps its own.
  EXPECT_EQ(rows_text(s.db(), "SELECT program_id FROM rotations"), "2");
  EXPECT_EQ(rows_text(s.db(), "SELECT program_id FROM plans"), "2");
  EXPECT_EQ(scalar_text(s.db(), "SELECT COUNT(*) FROM recruit_favorites"), "0");
  // This year's offers settled; earlier years' rows untouched, even an open one.
  EXPECT_EQ(rows_text(s.db(), "SELECT year, program_id, status FROM job_offers ORDER BY year, program_id"),
            "2028|3|declined\n2029|2|open\n2029|6|declined\n2030|3|accepted\n2030|4|declined\n2030|5|declined");
  // Every open invite of the year is declined, another program's too.
  EXPECT_EQ(scalar_text(s.db(), "SELECT GROUP_CONCAT(DISTINCT status) FROM conference_invites"), "declined");
  // The assistant stays with the old program.
  EXPECT_EQ(scalar_text(s.db(), "SELECT program_id FROM coaches WHERE id = 21"), "1");
  // The same offer, or another, is no longer open.
  EXPECT_EQ(s.err("accept_offer", R"({"programId":3})"), R"("that offer isn't open")");
  EXPECT_EQ(s.err("accept_offer", R"({"programId":4})"), R"("that offer isn't open")");
}

TEST_F(CareerLeague, RefusalsLeaveTheSaveAsItWas) {
  const std::string before = snapshot();
  struct Case {
    std::string_view setup;
    std::string_view args;
    std::string_view error;
  } cases[] = {
      {"UPDATE game SET phase = 'postseason'", R"({"programId":3})", R"("offers are taken during Season Review")"},
      {"UPDATE game SET user_program_id = NULL", R"({"programId":3})", R"("choose a program first")"},
      {"", R"({"programId":2})", R"("that offer isn't open")"},  // open, but of 2029
      {"UPDATE coaches SET role = 'assistant' WHERE id = 11", R"({"programId":3})",
       R"("save file is damaged: your program has no head coach")"},
  };
  int n = 0;
  for (const Case& c : cases) {
    s.open(career_league(), "refusal-" + std::to_string(++n));
    if (!c.setup.empty()) exec_ok(s.db(), c.setup);
    const std::string set_up = snapshot();
    EXPECT_EQ(s.err("accept_offer", std::string(c.args)), c.error) << c.setup;
    EXPECT_EQ(snapshot(), set_up) << c.setup;
  }
  s.open(career_league(), "refusal-last");
  EXPECT_EQ(snapshot(), before);
}

TEST_F(CareerLeague, AFailureInsideTheMoveRollsItAllBack) {
  const std::string before = snapshot();
  // The fifth of the writes fails: the four before it must not stay.
  exec_ok(s.db(), "CREATE TRIGGER no_clear BEFORE DELETE ON recruit_favorites BEGIN SELECT RAISE(ABORT, 'kept'); END");
  EXPECT_EQ(s.err("accept_offer", R"({"programId":3})"), R"("database error: kept")");
  EXPECT_EQ(snapshot(), before);
  EXPECT_NE(s.log().find("database error: kept"), std::string::npos);
}

TEST_F(CareerLeague, AFailureAfterTheCommitKeepsTheMove) {
  // The game state cannot be built once the move is in: the answer fails, the move stays.
  exec_ok(s.db(), "CREATE TRIGGER spoil AFTER UPDATE OF user_program_id ON game BEGIN UPDATE game SET naming = 'x'; END");
  const std::string error = s.err("accept_offer", R"({"programId":3})");
  EXPECT_EQ(error.rfind("\"save file is damaged: ", 0), 0u) << error;
  EXPECT_EQ(scalar_text(s.db(), "SELECT program_id FROM coaches WHERE id = 11"), "3");
  EXPECT_EQ(scalar_text(s.db(), "SELECT status FROM job_offers WHERE year = 2030 AND program_id = 3"), "accepted");
}

TEST_F(CareerLeague, ARefusedSpendChangesNothing) {
  const std::string_view coach = "SELECT recruiting, scouting, development, points FROM coaches WHERE id = 11";
  const std::string before = rows_text(s.db(), coach);
  for (std::string_view args : {R"({"recruiting":6,"scouting":0,"development":0})",
                                R"({"recruiting":0,"scouting":-1,"development":1})",
                                R"({"recruiting":2147483647,"scouting":2147483647,"development":2})",
                                R"({"recruiting":3,"scouting":0,"development":0})"}) {
    s.err("spend_coach_points", std::string(args));
    EXPECT_EQ(rows_text(s.db(), coach), before) << args;
  }
  EXPECT_EQ(s.ok("spend_coach_points", R"({"recruiting":2,"scouting":0,"development":3})"),
            R"({"recruiting":99,"scouting":49,"development":27,"points":0})");
  // With no head coach at his program there is no one to spend for.
  exec_ok(s.db(), "UPDATE coaches SET program_id = NULL WHERE id = 11");
  EXPECT_EQ(s.err("spend_coach_points", R"({"recruiting":0,"scouting":0,"development":0})"),
            R"("choose a program first")");
}

}  // namespace
}  // namespace quill::app

namespace quill::app {
namespace {

TEST(Reputation, WeightsTheNewestMost) {
  struct Case {
    std::vector<double> scores;
    double want;
  } cases[] = {
      {{}, 0.0},
      {{80.0}, 80.0},
      {{80.0, 60.0}, (5 * 80.0 + 4 * 60.0) / 9},                             // 71.11...
      {{90.0, 60.0, 30.0}, (5 * 90.0 + 4 * 60.0 + 3 * 30.0) / 12},             // divisor 12
      {{10.0, 20.0, 30.0, 40.0, 50.0, 99.0}, (50.0 + 80 + 90 + 80 + 50) / 15},  // the sixth is not counted
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(weighted_score(c.scores), c.want) << c.scores.size();
  EXPECT_NEAR(weighted_score(std::vector<double>{80.0, 60.0}), 71.11, 0.005);
}

}  // namespace
}  // namespace quill::app
