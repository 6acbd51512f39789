// The phase machine turned through two whole seasons of a created Sample League save: each
// advance moves one phase, the year grows only into preseason with the new schedule and poll
// made, old box lines are pruned to the user's games, and the legends are carved: nobody after
// the first close, faces after the second, the same faces from the same save.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <fmt/core.h>

#include "app/data_folder.hpp"
#include "app/tables/facilities.hpp"
#include "tests/app/season_fixture.hpp"
#include "tests/app/sim_fixture.hpp"

namespace quill::app {
namespace {

using testing::advance_to;
using testing::member_text;
using testing_db::exec_ok;
using testing_db::rows_text;
using testing_db::scalar_text;

// A created Sample League save in its first preseason, program 1 chosen.
void create_preseason_save(testing::SaveSession& s, std::string_view name) {
  s.create(fmt::format(R"({{"name":"{}","universe":{},"rules":{{"field":16}}}})", name,
                                  testing::sample_league_json()));
  s.ok("choose_program",
       R"({"programId":1,"firstName":"Ann","lastName":"Coach","recruiting":34,"scouting":33,"development":33})");
}

// Plays the season of the save's preseason through its postseason.
void play_season(testing::SaveSession& s) {
  EXPECT_EQ(advance_to(s), R"("regular_season")");
  s.ok("sim", R"({"scope":"phase"})");
  EXPECT_EQ(advance_to(s), R"("postseason")");
  s.ok("sim", R"({"scope":"phase"})");
}

// From postseason_wrap to the next preseason, the recruiting weeks and the signing left to the
// staff.
void turn_offseason(testing::SaveSession& s) {
  EXPECT_EQ(advance_to(s), R"("program_investment")");
  EXPECT_EQ(advance_to(s), R"("roster_attrition")");
  EXPECT_EQ(advance_to(s), R"("recruiting")");
  EXPECT_EQ(s.err("advance"), R"("finish signing first")");
  for (int week = 1; week <= 4; ++week) s.ok("end_recruiting_week");
  s.ok("finish_signing");
  EXPECT_EQ(advance_to(s), R"("class_rankings")");
  EXPECT_EQ(advance_to(s), R"("development")");
  EXPECT_EQ(rows_text(s.db(), "SELECT recruiting_week, signing_wave FROM game"), "0|0");
  EXPECT_EQ(advance_to(s), R"("preseason")");
}

void keep_as(testing::SaveSession& s, std::string_view id) {
  auto saves = saves_dir();
  ASSERT_TRUE(saves);
  exec_ok(s.db(), fmt::format("VACUUM INTO '{}'", (*saves / (std::string(id) + ".sqlite")).string()));
}

TEST(AdvanceCycle, TwoSeasonsTurnEveryPhaseAndCarveTheLegendsOnceTwoSeasonsAreIn) {
  testing::SaveSession s;
  create_preseason_save(s, "Cycle");
  db::Connection& c = s.db();
  const std::int64_t first = std::stoll(scalar_text(c, "SELECT year FROM game"));

  // Season one: the first close leaves every mountain empty (no one has two seasons yet).
  play_season(s);
  EXPECT_EQ(s.err("play_next_game"), R"("no game on your schedule")");
  EXPECT_EQ(advance_to(s), R"("postseason_wrap")");
  EXPECT_EQ(scalar_text(c, "SELECT COUNT(*) FROM rushmore_faces"), "0");
  EXPECT_EQ(scalar_text(c, "SELECT COUNT(*) FROM rushmore_events"), "0");
  EXPECT_NE(scalar_text(c, "SELECT COUNT(*) FROM rivalry_heat"), "0");

  // A build ready next season, and an arena thirty years old with nothing under way.
  exec_ok(c, fmt::format("UPDATE facilities SET level = 2, opened_year = {0} - 29 WHERE program_id = 1 AND kind = "
                         "'arena'; UPDATE facilities SET level = 1 WHERE program_id = 1 AND kind = 'practice'; "
                         "DELETE FROM projects WHERE program_id = 1; INSERT INTO projects (program_id, kind, to_level, "
                         "cost, started_year, ready_year) VALUES (1, 'practice', 2, 1, {0}, {0} + 1)",
                         first));
  const std::string user_lines = scalar_text(
      c, fmt::format("SELECT COUNT(*) FROM box_lines b JOIN games g ON g.id = b.game_id WHERE g.year = {} AND (g.home_id "
                     "= 1 OR g.away_id = 1)",
                     first));
  turn_offseason(s);

  // The next preseason: one year on, its schedule and poll made, the old box lines pruned.
  EXPECT_EQ(scalar_text(c, "SELECT year FROM game"), std::to_string(first + 1));
  EXPECT_NE(scalar_text(c, fmt::format("SELECT COUNT(*) FROM games WHERE year = {}", first + 1)), "0");
  EXPECT_EQ(scalar_text(c, fmt::format("SELECT COUNT(*) FROM preseason_rankings WHERE year = {}", first + 1)),
            scalar_text(c, "SELECT COUNT(*) FROM programs"));
  EXPECT_EQ(scalar_text(c, fmt::format("SELECT COUNT(*) FROM box_lines b JOIN games g ON g.id = b.game_id WHERE "
                                       "g.year = {}",
                                       first)),
            user_lines);
  EXPECT_EQ(rows_text(c, "SELECT kind, level, opened_year FROM facilities WHERE program_id = 1 AND kind IN ('arena', "
                         "'practice') ORDER BY kind"),
            fmt::format("arena|1|{}\npractice|2|{}", first + 1 - 25, first + 1));
  EXPECT_EQ(scalar_text(c, "SELECT done FROM projects WHERE program_id = 1"), "1");

  // Season two: faces once players have two seasons in.
  play_season(s);
  keep_as(s, "second-champion");
  EXPECT_EQ(advance_to(s), R"("postseason_wrap")");
  EXPECT_NE(scalar_text(c, "SELECT COUNT(*) FROM rushmore_faces WHERE scope = 'national'"), "0");
  EXPECT_EQ(scalar_text(c, "SELECT MAX(n) <= 4 FROM (SELECT COUNT(*) n FROM rushmore_faces GROUP BY scope, scope_id)"),
            "1");
  EXPECT_EQ(scalar_text(c, "SELECT COUNT(*) FROM rushmore_events WHERE replaced_id IS NULL"),
            scalar_text(c, "SELECT COUNT(*) FROM rushmore_faces"));
  EXPECT_EQ(scalar_text(c, fmt::format("SELECT COUNT(*) FROM rushmore_faces f JOIN players p ON p.id = f.player_id "
                                       "WHERE p.hs_class > {} AND p.status != 'departed'",
                                       first + 1 - 4)),
            "0")
      << "only finished careers are carved";
  const std::string faces = "SELECT scope, scope_id, player_id, year, picked_by FROM rushmore_faces ORDER BY 1, 2, 3";
  const std::string events = "SELECT year, scope, scope_id, player_id, replaced_id FROM rushmore_events ORDER BY rowid";
  const std::string carved = rows_text(c, faces) + "\n" + rows_text(c, events);

  // The same save closed again gives the same mountains.
  s.ok("open_save", R"({"id":"second-champion"})");
  EXPECT_EQ(advance_to(s), R"("postseason_wrap")");
  EXPECT_EQ(rows_text(s.db(), faces) + "\n" + rows_text(s.db(), events), carved);
}

TEST(AdvanceCycle, ASeasonWhoseScheduleAndPollWentMissingGetsThemBeforeItStarts) {
  testing::SaveSession s;
  create_preseason_save(s, "Mend");
  db::Connection& c = s.db();
  const std::string games = "SELECT COUNT(*) FROM games WHERE year = (SELECT year FROM game)";
  const std::string made = scalar_text(c, games);
  ASSERT_NE(made, "0");
  // As a failure after an earlier commit would leave it.
  exec_ok(c, "DELETE FROM games; DELETE FROM preseason_rankings");
  const std::string state = s.ok("advance");
  EXPECT_EQ(member_text(state, "phase"), R"("regular_season")");
  EXPECT_EQ(member_text(state, "next_day"), scalar_text(c, "SELECT MIN(day) FROM games"));
  EXPECT_EQ(scalar_text(c, games), made);
  EXPECT_EQ(scalar_text(c, "SELECT COUNT(*) FROM preseason_rankings"), scalar_text(c, "SELECT COUNT(*) FROM programs"));
}

// What the year's turn writes, and the phase, for comparing a save before and after.
std::string year_turn_snapshot(db::Connection& c) {
  return rows_text(c, "SELECT phase, year FROM game") + "\n" +
         rows_text(c, "SELECT (SELECT COUNT(*) FROM games), (SELECT COUNT(*) FROM preseason_rankings), (SELECT "
                      "COUNT(*) FROM box_lines), (SELECT SUM(level) || '/' || SUM(opened_year) "
                      "FROM facilities), (SELECT SUM(done) FROM projects)");
}

// The new season's schedule and poll are the last steps of the year's turn: a failure there
// (a full disk) leaves the save in development with nothing of the turn written, and the same
// save then turns whole.
TEST(AdvanceCycle, AFailureOfTheNewSeasonsScheduleOrPollLeavesTheYearUnturned) {
  for (const char* table : {"games", "preseason_rankings"}) {
    SCOPED_TRACE(table);
    testing::SaveSession s;
    create_preseason_save(s, "Turn");
    db::Connection& c = s.db();
    exec_ok(c, "UPDATE game SET phase = 'development'");
    const std::string before = year_turn_snapshot(c);
    exec_ok(c, fmt::format("CREATE TRIGGER no_rows BEFORE INSERT ON {} BEGIN SELECT RAISE(ABORT, 'injected'); END",
                           table));
    EXPECT_EQ(s.err("advance"), R"("database error: injected")");
    EXPECT_EQ(year_turn_snapshot(c), before);
    EXPECT_FALSE(c.in_transaction());
    exec_ok(c, "DROP TRIGGER no_rows");
    EXPECT_EQ(member_text(s.ok("advance"), "phase"), R"("preseason")");
    const std::string year = scalar_text(c, "SELECT year FROM game");
    EXPECT_NE(scalar_text(c, fmt::format("SELECT COUNT(*) FROM games WHERE year = {}", year)), "0");
    EXPECT_EQ(scalar_text(c, fmt::format("SELECT COUNT(*) FROM preseason_rankings WHERE year = {}", year)),
              scalar_text(c, "SELECT COUNT(*) FROM programs"));
  }
}

// A save that an earlier build left in the new preseason without its games and poll (the turn
// committed, the process ended before they were made) gets both when it is opened, before any
// advance can start its season.
TEST(AdvanceCycle, ASavePastTheYearsTurnWithoutItsScheduleAndPollGetsThemOnOpening) {
  testing::SaveSession s;
  create_preseason_save(s, "Between");
  db::Connection& made = s.db();
  const std::string games = "SELECT COUNT(*) FROM games WHERE year = (SELECT year FROM game)";
  const std::string poll = "SELECT COUNT(*) FROM preseason_rankings WHERE year = (SELECT year FROM game)";
  const std::string whole = scalar_text(made, games) + "|" + scalar_text(made, poll);
  exec_ok(made, "DELETE FROM games; DELETE FROM preseason_rankings");
  keep_as(s, "past-turn");
  s.ok("close_save");
  const std::string state = s.ok("open_save", R"({"id":"past-turn"})");
  db::Connection& c = s.db();
  EXPECT_EQ(member_text(state, "phase"), R"("preseason")");
  EXPECT_EQ(scalar_text(c, games) + "|" + scalar_text(c, poll), whole);
  EXPECT_EQ(member_text(state, "next_day"), scalar_text(c, "SELECT MIN(day) FROM games"));
}

TEST(FacilityProjects, ReadyProjectsOpenTheirLevelAndOldFacilitiesWear) {
  db::Connection c = testing_db::memory_save(std::string(testing_db::kGameRow) + testing::conference_sql(1) +
                                             testing::program_sql(1, 1, 50) +
                                             "INSERT INTO facilities (program_id, kind, level, opened_year) VALUES "
                                             "(1, 'arena', 2, 2010), (1, 'locker_room', 3, 2000), "
                                             "(1, 'practice', 3, 1990), (1, 'performance', 4, 1995);"
                                             "INSERT INTO projects (program_id, kind, to_level, cost, started_year, "
                                             "ready_year, renovation) VALUES (1, 'arena', 3, 1, 2029, 2030, 0), "
                                             "(1, 'locker_room', 3, 1, 2029, 2030, 1), (1, 'practice', 4, 1, 2029, "
                                             "2031, 0), (1, 'arena', 3, 1, 2029, 2029, 0), "
                                             // a ready project of a kind without a facility row
                                             "(1, 'upgrades', 1, 1, 2029, 2030, 0);");
  ASSERT_TRUE(complete_ready_projects(c, 2030));
  EXPECT_EQ(rows_text(c, "SELECT kind, level, opened_year FROM facilities ORDER BY kind"),
            "arena|3|2030\n"           // the build opened
            "locker_room|3|2030\n"     // the renovation keeps its level
            "performance|3|2005\n"     // 35 years old: one level down, treated as 25
            "practice|3|1990");        // its build is not ready, and keeps it from wearing
  EXPECT_EQ(rows_text(c, "SELECT kind, ready_year, done FROM projects ORDER BY id"),
            "arena|2030|1\nlocker_room|2030|1\npractice|2031|0\narena|2029|1\nupgrades|2030|1");
  EXPECT_EQ(scalar_text(c, "SELECT COUNT(*) FROM facilities WHERE kind = 'upgrades'"), "0");
  // Five years on it wears again; at level 0 it never does.
  exec_ok(c, "UPDATE facilities SET level = 0 WHERE kind = 'arena'; UPDATE facilities SET opened_year = 1900 WHERE "
             "kind = 'arena'");
  ASSERT_TRUE(complete_ready_projects(c, 2035));
  EXPECT_EQ(rows_text(c, "SELECT kind, level, opened_year FROM facilities WHERE kind IN ('arena', 'performance') "
                         "ORDER BY kind"),
            "arena|0|1900\nperformance|2|2010");
}

}  // namespace
}  // namespace quill::app
