// What the schema itself refuses: each case runs on a small current save, and a statement
// either passes or fails with the constraint named.
#include <string>
#include <vector>

#include "tests/app/db_fixtures.hpp"

namespace quill {
namespace {

using testing_db::exec_ok;
using testing_db::rows_text;

// Rows the cases lean on by id: programs 7 and 12 sit in conferences 1 and 2, coach 1 and the
// rostered player 1 belong to 7, player 2 is a recruit with no program, and game 1 between 7 and
// 12 has no score yet. Changing an id here breaks the cases that name it. Parents go in before the
// rows that point at them, since foreign keys are enforced. The ratings stand at 500, well inside
// their limits, so that no case trips over one by accident.
constexpr const char* kFixture =
    "INSERT INTO conferences (id, name, abbrev) VALUES (1, 'East', 'E'), (2, 'West', 'W');"
    "INSERT INTO programs (id, conference_id, school, nickname, city, state, lat, lon, prestige, roster_limit)"
    " VALUES (7, 1, 'North', 'Owls', 'Town', 'ST', 40.0, -80.0, 50, 13),"
    "        (12, 2, 'South', 'Elks', 'City', 'ST', 35.0, -85.0, 40, 13);"
    "INSERT INTO game (id, name, seed, created_at, year, phase) VALUES (1, 'L', 9, 't', 2027, 'preseason');"
    "INSERT INTO coaches (id, program_id, first_name, last_name, role, recruiting)"
    " VALUES (1, 7, 'Ann', 'Lee', 'head', 60), (2, 12, 'Bo', 'Ray', 'head', 55);"
    "INSERT INTO players (id, program_id, status, first_name, last_name, position, hand, height, hs_class,"
    " hometown, home_state, home_lat, home_lon, finishing, mid_range, three, free_throw, handle, passing,"
    " off_rebound, def_rebound, perimeter_d, interior_d, athleticism, stamina)"
    " VALUES (1, 7, 'rostered', 'Cy', 'Fox', 'PG', 'R', 74, 2025, 'T', 'ST', 0, 0,"
    "         500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500),"
    "        (2, NULL, 'recruit', 'Di', 'Gu', 'C', 'L', 83, 2028, 'T', 'ST', 0, 0,"
    "         500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500);"
    "INSERT INTO games (id, year, day, stage, home_id, away_id) VALUES (1, 2027, 3, 'regular', 7, 12);";

// A player whose one named column takes the given value; all else as player 1.
std::string player_with(const std::string& column, int value) {
  // These names and the values built below are matched by position only: thirteen plain columns
  // first, then the twelve ratings in the order the loop goes through them. A column added to one
  // string has to be added to the other at the same place.
  std::string cols = "id, program_id, status, first_name, last_name, position, hand, height, hs_class, hometown,"
                     " home_state, home_lat, home_lon, finishing, mid_range, three, free_throw, handle, passing,"
                     " off_rebound, def_rebound, perimeter_d, interior_d, athleticism, stamina";
  // Id 50 is free in the fixture and program 7 exists there, so the rating under test is the one
  // thing that can make the insert fail. Every generated row uses the same id, which works because
  // each case is rolled back before the next.
  std::string vals = "50, 7, 'rostered', 'N', 'M', 'SF', 'R', 78, 2026, 'T', 'ST', 0, 0";
  // The comparison is by text, as column is a std::string. With column "three" and value 199 the
  // list goes on as 500, 500, 199, 500 and so forth.
  for (const char* r : {"finishing", "mid_range", "three", "free_throw", "handle", "passing", "off_rebound",
                        "def_rebound", "perimeter_d", "interior_d", "athleticism", "stamina"})
    vals += ", " + std::to_string(r == column ? value : 500);
  // The other rows leave these two out, as the fixture's players do, and the schema accepts that;
  // they are named only when one of them is under test. All twelve ratings above are then 500. A
  // name in neither list changes nothing and gives a row that passes.
  if (column == "post" || column == "iq") {
    cols += ", " + column;
    vals += ", " + std::to_string(value);
  }
  return "INSERT INTO players (" + cols + ") VALUES (" + vals + ")";
}

// Stops at VALUES so that a case adds just its tuple: (2027, 5, 2, 7, 1, 10, 0) is week 5, recruit
// 2, program 7, coach 1, a gain of 10, not busted. The cases wrap it in std::string because two
// character arrays can't be joined with +.
constexpr const char* kPitch =
    "INSERT INTO recruit_pitches (year, week, recruit_id, program_id, coach_id, gain, busted) VALUES ";

// Filled by position in the table below, so the order of the fields matters. A rule about two rows
// needs the first one in setup, leaving a single statement whose outcome is judged.
struct Case {
  std::string name;
  std::string setup;      // must pass
  std::string statement;  // judged
  std::string error;      // "" when it must pass, else the start of the library's message
};

// Many refusals are paired with a close neighbour that passes, which shows how far a rule reaches:
// 41 minutes fails and 40 passes; the same pitch clashes in week 2 but not in week 3. The second
// box line takes another slot, so only game and player collide. Two national coach awards have
// NULL in the second column, which a plain unique key in SQLite would treat as distinct; the
// expected message therefore names an index. Inserts without a column list must give every column
// in table order, so a new column breaks them.
std::vector<Case> cases() {
  std::vector<Case> out = {
      {"second game row", "", "INSERT INTO game (id, name, seed, created_at, year, phase) VALUES (2, 'x', 1, 't', 2027, 'preseason')",
       "CHECK constraint failed: id = 1"},
      {"pitch week 5", "", std::string(kPitch) + "(2027, 5, 2, 7, 1, 10, 0)", "CHECK constraint failed: week BETWEEN 1 AND 4"},
      {"pitch week 0", "", std::string(kPitch) + "(2027, 0, 2, 7, 1, 10, 0)", "CHECK constraint failed: week BETWEEN 1 AND 4"},
      {"same pitch twice in a week", std::string(kPitch) + "(2027, 2, 2, 7, 1, 10, 0)",
       std::string(kPitch) + "(2027, 2, 2, 7, 1, 4, 1)",
       "UNIQUE constraint failed: recruit_pitches.year, recruit_pitches.week, recruit_pitches.recruit_id, "
       "recruit_pitches.program_id"},
      {"same pitch next week", std::string(kPitch) + "(2027, 2, 2, 7, 1, 10, 0)",
       std::string(kPitch) + "(2027, 3, 2, 7, 1, 4, 1)", ""},
      {"scouting week 5", "",
       "INSERT INTO scouting_reports (recruit_id, program_id, coach_id, year, week) VALUES (2, 7, 1, 2027, 5)",
       "CHECK constraint failed: week BETWEEN 1 AND 4"},
      {"coordinator coach", "",
       "INSERT INTO coaches (first_name, last_name, role, recruiting) VALUES ('A', 'B', 'coordinator', 50)",
       "CHECK constraint failed: role IN ('head', 'assistant')"},
      {"deleting a program still referenced", "", "DELETE FROM programs WHERE id = 7", "FOREIGN KEY constraint failed"},
      {"a player of a missing program", "", "UPDATE players SET program_id = 99 WHERE id = 1",
       "FOREIGN KEY constraint failed"},
      {"text in a STRICT integer column", "", "UPDATE players SET height = 'tall' WHERE id = 1",
       "cannot store TEXT value in INTEGER column players.height"},
      {"unknown player status", "", "UPDATE players SET status = 'retired' WHERE id = 1",
       "CHECK constraint failed: status IN"},
      {"unknown position", "", "UPDATE players SET position = 'G' WHERE id = 1", "CHECK constraint failed: position IN"},
      {"unknown hand", "", "UPDATE players SET hand = 'X' WHERE id = 1", "CHECK constraint failed: hand IN"},
      {"scheduled game", "", "INSERT INTO games (year, day, stage, home_id, away_id) VALUES (2027, 4, 'regular', 12, 7)", ""},
      {"played game", "", "UPDATE games SET home_pts = 70, away_pts = 65 WHERE id = 1", ""},
      {"semifinal stage", "", "INSERT INTO games (year, day, stage, home_id, away_id) VALUES (2027, 4, 'semifinal', 12, 7)",
       "CHECK constraint failed: stage IN"},
      {"bracket stage regular", "",
       "INSERT INTO brackets (year, stage, number, format, first_day) VALUES (2027, 'regular', 1, 'knockout', 60)",
       "CHECK constraint failed: stage IN"},
      {"bracket format", "",
       "INSERT INTO brackets (year, stage, number, format, first_day) VALUES (2027, 'region', 1, 'league', 60)",
       "CHECK constraint failed: format IN ('knockout')"},
      {"live game side 2", "", "INSERT INTO live_games VALUES (1, 2, '[]', '[]')",
       "CHECK constraint failed: user_side IN (0, 1)"},
      {"live game side 1", "", "INSERT INTO live_games VALUES (1, 1, '[]', '[]')", ""},
      {"two box lines of one player in a game",
       "INSERT INTO box_lines VALUES (1, 1, 7, 0, 'PG', 1, 1200, 5, 10, 1, 3, 2, 2, 1, 3, 4, 1, 0, 2, 3, 13, 5, 6, 3, 1500)",
       "INSERT INTO box_lines VALUES (1, 1, 7, 1, 'PG', 0, 60, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)",
       "UNIQUE constraint failed: box_lines.game_id, box_lines.player_id"},
      {"opening line and a later projection",
       "INSERT INTO standings_odds VALUES (2027, -1, 7, 0.5, 0.3, 0.1)",
       "INSERT INTO standings_odds VALUES (2027, 640, 7, 0.6, 0.4, 0.2)", ""},
      {"rotation 41 minutes", "", "INSERT INTO rotations VALUES (7, 0, 1, 41)",
       "CHECK constraint failed: minutes BETWEEN 0 AND 40"},
      {"rotation 40 minutes", "", "INSERT INTO rotations VALUES (7, 0, 1, 40)", ""},
      {"rotation 0 minutes", "", "INSERT INTO rotations VALUES (7, 0, 1, 0)", ""},
      {"same training pick twice", "INSERT INTO training VALUES (1, 2027, 'three', 12)",
       "INSERT INTO training VALUES (1, 2027, 'three', 8)",
       "UNIQUE constraint failed: training.player_id, training.year, training.rating"},
      {"two training ratings", "INSERT INTO training VALUES (1, 2027, 'three', 12)",
       "INSERT INTO training VALUES (1, 2027, 'handle', 8)", ""},
      {"growth factors of one player in two years",
       "INSERT INTO growth_factors VALUES (1, 2026, 60, 100000, 2, 1, 0.4, 0.1, 0.0)",
       "INSERT INTO growth_factors VALUES (1, 2027, 60, 100000, 2, 1, 0.4, 0.1, 0.0)",
       "UNIQUE constraint failed: growth_factors.player_id"},
      {"early entrant nobody took", "", "INSERT INTO draft_picks VALUES (2027, 1, 7, NULL, 2, 1)", ""},
      {"job offer pending", "", "INSERT INTO job_offers VALUES (2027, 12, 'pending')",
       "CHECK constraint failed: status IN ('open', 'accepted', 'declined')"},
      {"second evaluation in a year",
       "INSERT INTO evaluations (coach_id, year, program_id, expectation, score, grade, security, seasons, outcome)"
       " VALUES (1, 2027, 7, 0.5, 0.6, 3.0, 70, 2, 'kept')",
       "INSERT INTO evaluations (coach_id, year, program_id, expectation, score, grade, security, seasons, outcome)"
       " VALUES (1, 2027, 7, 0.5, 0.2, 1.0, 20, 2, 'fired')",
       "UNIQUE constraint failed: evaluations.coach_id, evaluations.year"},
      {"evaluation outcome", "",
       "INSERT INTO evaluations (coach_id, year, program_id, expectation, score, grade, security, seasons, outcome)"
       " VALUES (1, 2027, 7, 0.5, 0.6, 3.0, 70, 2, 'promoted')",
       "CHECK constraint failed: outcome IN"},
      {"invitations by two conferences", "INSERT INTO conference_invites (year, program_id, conference_id,"
       " from_conference_id, swap_id, exit_fee) VALUES (2027, 7, 2, 1, 12, 900)",
       "INSERT INTO conference_invites (year, program_id, conference_id, from_conference_id, swap_id, exit_fee)"
       " VALUES (2027, 7, 1, 1, 12, 900)", ""},
      {"the same invitation twice", "INSERT INTO conference_invites (year, program_id, conference_id,"
       " from_conference_id, swap_id, exit_fee) VALUES (2027, 7, 2, 1, 12, 900)",
       "INSERT INTO conference_invites (year, program_id, conference_id, from_conference_id, swap_id, exit_fee)"
       " VALUES (2027, 7, 2, 1, 12, 500)",
       "UNIQUE constraint failed: conference_invites.year, conference_invites.program_id, "
       "conference_invites.conference_id"},
      {"invitation pending", "",
       "INSERT INTO conference_invites VALUES (2027, 7, 2, 1, 12, 900, 'pending')", "CHECK constraint failed: status IN"},
      {"rivalry higher id first", "", "INSERT INTO rivalries VALUES (12, 7, 2027, 1.5)",
       "CHECK constraint failed: program_a < program_b"},
      {"rivalry lower id first", "", "INSERT INTO rivalries VALUES (7, 12, 2027, 1.5)", ""},
      {"rivalry with itself", "", "INSERT INTO rivalries VALUES (7, 7, 2027, 1.5)",
       "CHECK constraint failed: program_a < program_b"},
      {"rivalry heat higher id first", "", "INSERT INTO rivalry_heat VALUES (12, 7, 2.0, 3, 1)",
       "CHECK constraint failed: program_a < program_b"},
      {"two national coaches of the year", "INSERT INTO coach_awards VALUES (2027, NULL, 1, 1, 7)",
       "INSERT INTO coach_awards VALUES (2027, NULL, 1, 2, 12)",
       "UNIQUE constraint failed: index 'coach_awards_scope_rank'"},
      {"national and conference coach of the year", "INSERT INTO coach_awards VALUES (2027, NULL, 1, 1, 7)",
       "INSERT INTO coach_awards VALUES (2027, 2, 1, 2, 12)", ""},
      {"two coaches of the year of one conference", "INSERT INTO coach_awards VALUES (2027, 2, 1, 1, 7)",
       "INSERT INTO coach_awards VALUES (2027, 2, 1, 2, 12)",
       "UNIQUE constraint failed: index 'coach_awards_scope_rank'"},
      {"national coach of the year in two years", "INSERT INTO coach_awards VALUES (2027, NULL, 1, 1, 7)",
       "INSERT INTO coach_awards VALUES (2028, NULL, 1, 1, 7)", ""},
      {"season best twice", "INSERT INTO season_bests VALUES (2027, 'pts', 1, 7, 700)",
       "INSERT INTO season_bests VALUES (2027, 'pts', 2, 7, 650)",
       "UNIQUE constraint failed: season_bests.year, season_bests.stat"},
      {"state mountain", "", "INSERT INTO rushmore_faces VALUES ('state', 1, 1, 2027, NULL)",
       "CHECK constraint failed: scope IN ('program', 'conference', 'national')"},
      {"national mountain", "", "INSERT INTO rushmore_faces VALUES ('national', 0, 1, 2027, 1)", ""},
      {"strategy-era table is gone", "", "INSERT INTO strategies VALUES (7, 'fast', 'inside', 'zone')",
       "no such table: strategies"},
  };
  // Every rating, old and new, holds 200 to 800 tenths.
  for (const char* r : {"finishing", "mid_range", "three", "free_throw", "handle", "passing", "off_rebound",
                        "def_rebound", "perimeter_d", "interior_d", "athleticism", "stamina", "post", "iq"}) {
    // SQLite quotes the text of an unnamed check in its message, so this string follows the
    // wording in the schema: the same range written with >= and <= would fail here.
    const std::string check = std::string("CHECK constraint failed: ") + r + " BETWEEN 200 AND 800";
    // One step below the lower limit. With its three neighbours this makes 56 cases for the
    // fourteen ratings.
    out.push_back({std::string(r) + " 199", "", player_with(r, 199), check});
    // BETWEEN includes both ends, so the limit itself has to be accepted; a check written with >
    // would be caught here.
    out.push_back({std::string(r) + " 200", "", player_with(r, 200), ""});
    out.push_back({std::string(r) + " 800", "", player_with(r, 800), ""});
    // One step above the upper limit, expected to fail with the same text as 199, since a single
    // check covers both ends.
    out.push_back({std::string(r) + " 801", "", player_with(r, 801), check});
  }
  return out;
}

// All cases share one connection and one fixture, so their independence rests on the savepoint
// around each.
TEST(SaveConstraints, EachStatementPassesOrFailsOnItsConstraint) {
  // A database in memory starts empty for each test, and opening it also puts the schema in place,
  // as the fixture is inserted straight away. The foreign key cases need a connection that
  // enforces those keys, which SQLite leaves off by default; nothing in this test turns them on.
  auto c = db::open_save_db(":memory:");
  ASSERT_TRUE(c) << c.error().message;
  // Runs before the first savepoint, so the rollbacks below never take these rows away.
  exec_ok(*c, kFixture);
  for (const auto& k : cases()) {
    // Adds the case's name to a failure reported in this pass of the loop; the checks below are
    // the same lines for every case.
    SCOPED_TRACE(k.name);
    // Each case starts from the fixture: its changes are undone when it ends.
    exec_ok(*c, "SAVEPOINT one_case");
    // Inside the savepoint, so its rows go too. Two cases both store the week 2 pitch as their
    // setup, and the second would clash if the first one's row stayed.
    if (!k.setup.empty()) exec_ok(*c, k.setup);
    // The outcome is kept and judged only after the rollback, so a mismatch that lets the loop go
    // on leaves no changes for the next case.
    auto r = c->exec(k.statement);
    // ROLLBACK TO undoes the changes but leaves the savepoint open; RELEASE closes it, or each
    // case would nest inside the one before. A failed constraint undoes only its own statement, so
    // the savepoint is still there to return to.
    exec_ok(*c, "ROLLBACK TO one_case; RELEASE one_case");
    if (k.error.empty()) {
      EXPECT_TRUE(r) << r.error().message;
    } else {
      // Stops the whole test, since there is no error to read when the statement passed. A wrong
      // message below only marks the case as failed and goes on to the next.
      ASSERT_FALSE(r) << "passed: " << k.statement;
      // Only as much of the message as the case gives is compared: "CHECK constraint failed: stage
      // IN" takes the first 33 characters, so the list of allowed stages can grow without touching
      // the case. A shorter message is compared whole and differs. The full text is printed on
      // failure.
      EXPECT_EQ(r.error().message.substr(0, k.error.size()), k.error) << r.error().message;
    }
  }
}

// Both tables refuse 'pending' in the cases above; here the column is left out, and the value it
// then takes has to satisfy that same check.
TEST(SaveConstraints, StatusColumnsDefaultToOpen) {
  auto c = db::open_save_db(":memory:");
  ASSERT_TRUE(c) << c.error().message;
  exec_ok(*c, kFixture);
  // The column list is what allows status to be omitted; without one, the insert would have to
  // supply a value for it.
  exec_ok(*c, "INSERT INTO job_offers (year, program_id) VALUES (2027, 12)");
  exec_ok(*c,
          "INSERT INTO conference_invites (year, program_id, conference_id, from_conference_id, swap_id, exit_fee)"
          " VALUES (2027, 7, 2, 1, 12, 900)");
  EXPECT_EQ(rows_text(*c, "SELECT status FROM job_offers"), "open");
  EXPECT_EQ(rows_text(*c, "SELECT status FROM conference_invites"), "open");
}

// A departure is an update, not a delete: the link to the program is cleared and the program's id
// moves to a column of its own, with the year beside it.
TEST(SaveConstraints, ABoosterWhoLeftKeepsHisRow) {
  auto c = db::open_save_db(":memory:");
  ASSERT_TRUE(c) << c.error().message;
  exec_ok(*c, kFixture);
  // The two columns about leaving, last_gift and player_id are not given, so the row starts from
  // what the schema puts there.
  exec_ok(*c,
          "INSERT INTO boosters (id, program_id, first_name, last_name, background, capacity, enthusiasm, wish,"
          " joined_year) VALUES (1, 7, 'R', 'S', 'oil', 900, 60, 'wins:20', 2025)");
  exec_ok(*c, "UPDATE boosters SET program_id = NULL, left_program = 7, left_year = 2027 WHERE id = 1");
  // The last two values were never set by this test, so they also pin the defaults: 0 for
  // last_gift and NULL for player_id.
  EXPECT_EQ(rows_text(*c, "SELECT program_id, left_program, left_year, last_gift, player_id FROM boosters"),
            "NULL|7|2027|0|NULL");
}

}  // namespace
}  // namespace quill
