// Career pennants gathered from every save of the saves folder: the user program's titles in
// each, read through connections of their own, a save that cannot be read left out.
#include <gtest/gtest.h>

#include <string>

#include <fmt/core.h>

#include "app/db/open.hpp"
#include "app/history/career_pennants.hpp"
#include "tests/app/save_fixture.hpp"
#include "tests/app/season_fixture.hpp"

namespace quill::app {
namespace {

namespace fs = std::filesystem;
using testing::write_text;
using testing_db::exec_ok;

// Programs 1-4, 1 and 2 in conference 1, 3 and 4 in conference 2, the user's the given one.
std::string league(std::string_view user) {
  std::string sql = testing::conference_sql(1) + testing::conference_sql(2);
  for (int p = 1; p <= 4; ++p) sql += testing::program_sql(p, p <= 2 ? 1 : 2, 50);
  return sql + fmt::format("INSERT INTO game (id, name, seed, created_at, year, phase, user_program_id)"
                           " VALUES (1, 'League', 42, 't', 2027, 'preseason', {});",
                           user);
}
std::string bracket(int id, int year, std::string_view stage, int number, int champion, std::vector<int> teams) {
  std::string out = fmt::format(
      "INSERT INTO brackets (id, year, stage, number, format, first_day, champion_id)"
      " VALUES ({}, {}, '{}', {}, 'knockout', 100, {});",
      id, year, stage, number, champion ? std::to_string(champion) : "NULL");
  for (std::size_t i = 0; i < teams.size(); ++i)
    out += fmt::format("INSERT INTO bracket_teams (bracket_id, seed, program_id) VALUES ({}, {}, {});", id, i + 1,
                       teams[i]);
  return out;
}
std::string first_in_conference(int program, int year, std::string_view conference, int rank = 1) {
  return fmt::format(
      "INSERT INTO seasons (program_id, year, w, l, conf_w, conf_l, conf_rank, finish, prestige_before,"
      " prestige_after, conference_id) VALUES ({}, {}, 20, 10, 10, 5, {}, 'none', 50, 50, {});",
      program, year, rank, conference);
}

class CareerPennants : public ::testing::Test {
 protected:
  fs::path saves() const { return s.home().data() / "saves"; }
  void make_save(std::string_view id, const std::string& sql) {
    fs::create_directories(saves());
    auto c = db::open_save_db(saves() / fmt::format("{}.sqlite", id));
    ASSERT_TRUE(c) << c.error().message;
    exec_ok(*c, sql);
  }
  testing::SaveSession s;
};

TEST_F(CareerPennants, EverySaveReadableGivesItsUserProgramsTitlesInKindAndYearOrder) {
  EXPECT_EQ(s.ok("career_pennants"), "[]");  // no saves folder yet

  // The open save: a title in 2027 (its final-four rows both naming the program, the title in
  // the second), a final-four loss in 2026, a conference tournament won and one lost, a
  // regular-season title in 2025 won in conference 2 before the move to conference 1.
  s.open(league("1") + bracket(1, 2027, "final_four", 0, 0, {1, 3}) + bracket(2, 2027, "final_four", 0, 1, {1, 2}) +
             bracket(3, 2026, "final_four", 0, 3, {3, 1}) + bracket(4, 2027, "conference", 1, 1, {1, 2}) +
             bracket(5, 2026, "conference", 1, 2, {1, 2}) + bracket(6, 2025, "conference", 2, 4, {3, 4}) +
             first_in_conference(1, 2025, "2") + first_in_conference(1, 2026, "1", 2) +
             R"(UPDATE game SET naming = '{"final_four":"Last Weekend"}';)",
         "alpha");
  // Program 3's save: a title in 2025 and a regular-season title with no conference stored.
  make_save("beta", league("3") + bracket(1, 2025, "final_four", 0, 3, {3}) + first_in_conference(3, 2027, "NULL") +
                        "UPDATE programs SET primary_color = NULL WHERE id = 3;");
  // No program chosen yet; not a save at all; names that are not save files.
  make_save("gamma", league("NULL") + bracket(1, 2025, "final_four", 0, 1, {1}));
  write_text(saves() / "damaged.sqlite", "this is not a database, only its name says so");
  make_save("upper", league("2") + bracket(1, 2025, "final_four", 0, 2, {2}));
  fs::rename(saves() / "upper.sqlite", saves() / "upper.SQLITE");

  EXPECT_EQ(s.ok("career_pennants"),
            R"([{"series_name":"Last Weekend","kind":"national","year":2027,"school":"School 1","nickname":"Team 1",)"
            R"("conference":"C1","primary_color":"#000000","secondary_color":"#ffffff"},)"
            R"({"series_name":"National Semifinals","kind":"national","year":2025,"school":"School 3",)"
            R"("nickname":"Team 3","conference":"C2","primary_color":null,"secondary_color":"#ffffff"},)"
            R"({"series_name":"Last Weekend","kind":"final_four","year":2026,"school":"School 1","nickname":"Team 1",)"
            R"("conference":"C1","primary_color":"#000000","secondary_color":"#ffffff"},)"
            R"({"series_name":"Last Weekend","kind":"tournament","year":2027,"school":"School 1","nickname":"Team 1",)"
            R"("conference":"C1","primary_color":"#000000","secondary_color":"#ffffff"},)"
            R"({"series_name":"National Semifinals","kind":"conference","year":2027,"school":"School 3",)"
            R"("nickname":"Team 3","conference":"C2","primary_color":null,"secondary_color":"#ffffff"},)"
            R"({"series_name":"Last Weekend","kind":"conference","year":2025,"school":"School 1","nickname":"Team 1",)"
            R"("conference":"C2","primary_color":"#000000","secondary_color":"#ffffff"}])");
  EXPECT_EQ(s.log(), "");  // a skipped save is no fault of the command
}

TEST_F(CareerPennants, ReadingChangesNoSaveAndASaveWithBrokenNamingIsLeftOut) {
  make_save("named", league("1") + bracket(1, 2027, "final_four", 0, 1, {1}) +
                         R"(UPDATE game SET naming = '{"final_four": 3}';)");
  const std::string before = testing_db::read_bytes(saves() / "named.sqlite");
  auto pennants = career_pennants(saves());
  ASSERT_TRUE(pennants);
  EXPECT_TRUE(pennants->empty());
  EXPECT_FALSE(save_pennants(saves() / "named.sqlite"));
  EXPECT_EQ(testing_db::read_bytes(saves() / "named.sqlite"), before);
}

TEST_F(CareerPennants, OnlyASavesFolderThatCannotBeListedFailsTheCommand) {
  fs::create_directories(saves().parent_path());
  write_text(saves(), "a file where the folder should be");
  EXPECT_EQ(s.err("career_pennants"), "\"file error: Not a directory\"");
  EXPECT_NE(s.log().find("] file error: Not a directory\n"), std::string::npos) << s.log();
}

}  // namespace
}  // namespace quill::app
