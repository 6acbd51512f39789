// What choose_program leaves in the save; its answers and refusals are in
// tests/golden/program_choice.cli.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/save_fixture.hpp"

namespace quill::app {
namespace {

using testing_db::rows_text;

const std::filesystem::path kFixture = std::filesystem::path(QUILL_SOURCE_DIR) / "tests/golden/fixtures/new_league.sql";

constexpr std::string_view kCoachesSql =
    "SELECT id, program_id, first_name, last_name, role, recruiting, scouting, development, salary, hired_year, "
    "hire_prestige FROM coaches ORDER BY id";

std::string args(std::int64_t program, std::string_view first, std::string_view last, int r, int s, int d) {
  return fmt::format(R"({{"programId":{},"firstName":"{}","lastName":"{}","recruiting":{},"scouting":{},"development":{}}})",
                     program, first, last, r, s, d);
}

TEST(ChooseProgram, TheUserTakesOverTheHeadCoachsRowOnce) {
  testing::SaveSession s;
  s.open(testing::read_text(kFixture));
  const std::string before = rows_text(s.db(), kCoachesSql);
  s.ok("choose_program", args(1, "\\t Ann ", " Coach\\u00a0", 50, 25, 25));
  // Trimmed names, no salary, hired this year at the program's prestige, his points as ratings.
  EXPECT_EQ(rows_text(s.db(), "SELECT * FROM (" + std::string(kCoachesSql) + ") WHERE id = 11"),
            "11|1|Ann|Coach|head|50|25|25|0|2027|72");
  EXPECT_EQ(rows_text(s.db(), "SELECT user_program_id FROM game"), "1");
  const std::string after = rows_text(s.db(), kCoachesSql);

  // A second choice, even of another program, changes nothing.
  EXPECT_EQ(s.err("choose_program", args(2, "Bo", "Other", 34, 33, 33)), R"("this save already has a program")");
  EXPECT_EQ(rows_text(s.db(), kCoachesSql), after);
  EXPECT_EQ(rows_text(s.db(), "SELECT user_program_id FROM game"), "1");
  // Only the head coach's row changed.
  EXPECT_NE(before, after);
  EXPECT_EQ(rows_text(s.db(), "SELECT COUNT(*) FROM coaches WHERE role = 'head'"), "2");
}

TEST(ChooseProgram, AnUnknownProgramIsARefusalAndAMissingHeadCoachADamagedSave) {
  testing::SaveSession s;
  s.open(testing::read_text(kFixture));
  EXPECT_EQ(s.err("choose_program", args(99, "Ann", "Coach", 34, 33, 33)), R"("no program 99")");
  EXPECT_EQ(s.log(), "");  // a refusal is not a fault
  EXPECT_EQ(s.err("choose_program", args(3, "Ann", "Coach", 34, 33, 33)),
            R"("save file is damaged: program 3 has no head coach")");
  EXPECT_NE(s.log().find("save file is damaged: program 3 has no head coach"), std::string::npos);
  EXPECT_EQ(rows_text(s.db(), "SELECT user_program_id FROM game"), "NULL");
  EXPECT_FALSE(s.db().in_transaction());
}

}  // namespace
}  // namespace quill::app
