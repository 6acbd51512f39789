// The scripts that move data: each runs on a small file stopped just before it, and the
// rows it leaves are compared exactly.
#include "tests/app/db_fixtures.hpp"

namespace quill {
namespace {

using testing_db::exec_ok;
using testing_db::make_at_version;
using testing_db::raw_open;
using testing_db::rows_text;
using testing_db::TempDir;

// One conference and two programs that later rows hang on: coaches, seasons and strategies name
// program 1 or 2. The programs come second because their conference_id points at conference 1, and
// both statements run in a single exec_ok call.
constexpr const char* kConferenceAndProgram =
    "INSERT INTO conferences (id, name, abbrev) VALUES (1, 'East', 'E');"
    "INSERT INTO programs (id, conference_id, school, nickname, city, state, lat, lon, prestige, roster_limit)"
    " VALUES (1, 1, 'North', 'Owls', 'Town', 'ST', 40.0, -80.0, 50, 13),"
    "        (2, 1, 'South', 'Elks', 'City', 'ST', 35.0, -85.0, 40, 13);";

// Holds the inputs of the two derived ratings: post depends on height, finishing and interior_d,
// iq on passing and handle next to ratings left at 500. position and position_rank serve the
// recruit test.
struct PlayerRow {
  int id;
  const char* position;
  int height;
  int finishing;
  int interior_d;
  int passing;
  int handle;
  // Spliced in unquoted, unlike position, so that NULL gives a real SQL NULL and 3 a number.
  const char* position_rank;  // SQL literal
};

// A player in the columns of the base script; every rating not named is 500.
std::string insert_player(const PlayerRow& p) {
  // The same statement has to fit a file at version 1, at version 8 and after the last script, so
  // columns added in between are not named and take their defaults.
  return "INSERT INTO players (id, status, first_name, last_name, position, hand, height, hs_class, hometown,"
         " home_state, home_lat, home_lon, finishing, mid_range, three, free_throw, handle, passing, off_rebound,"
         " def_rebound, perimeter_d, interior_d, athleticism, stamina, position_rank) VALUES (" +
         std::to_string(p.id) + ", 'recruit', 'F', 'L', '" + p.position + "', 'R', " + std::to_string(p.height) +
         ", 2028, 'Town', 'ST', 40.0, -80.0, " + std::to_string(p.finishing) + ", 500, 500, 500, " +
         std::to_string(p.handle) + ", " + std::to_string(p.passing) + ", 500, 500, 500, " +
         std::to_string(p.interior_d) + ", 500, 500, " + p.position_rank + ")";
}

// Opens the prepared file the way the game does, which runs the remaining scripts.
db::Connection migrate(const std::filesystem::path& path) {
  auto c = db::open_save_db(path);
  if (!c) ADD_FAILURE() << c.error().message;
  return std::move(c).value();
}

TEST(MigrationData, RankedRecruitsKeepThePositionTheyWereRankedAt) {
  TempDir dir;
  const auto path = dir.file("v1.sqlite");
  make_at_version(path, 1);
  {
    db::Connection c = raw_open(path);
    exec_ok(c, insert_player({1, "SF", 80, 500, 500, 500, 500, "3"}));
    exec_ok(c, insert_player({2, "PG", 75, 500, 500, 500, 500, "NULL"}));
  }
  db::Connection c = migrate(path);
  EXPECT_EQ(rows_text(c, "SELECT id, position, recruit_position FROM players ORDER BY id"), "1|SF|SF\n2|PG|NULL");
}

TEST(MigrationData, CoachesOfAnOlderSaveDebutInTheCurrentYear) {
  struct Case {
    const char* name;
    const char* game_row;
    const char* expected;
  };
  // The debut year is taken from the game row, 2031 here. With no game row there is no year to
  // take, so debut stays NULL while original is still set to 1.
  const Case cases[] = {
      {"with a game row",
       "INSERT INTO game (id, name, seed, created_at, year, phase) VALUES (1, 'L', 9, 't', 2031, 'recruiting')",
       "1|1|2031\n2|1|2031"},
      {"without a game row", "", "1|1|NULL\n2|1|NULL"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    TempDir dir;
    const auto path = dir.file("v5.sqlite");
    make_at_version(path, 5);
    {
      db::Connection c = raw_open(path);
      exec_ok(c, kConferenceAndProgram);
      if (*k.game_row) exec_ok(c, k.game_row);
      // Coach 2 is an assistant without a program, which shows that the script stamps coaches
      // whatever their job.
      exec_ok(c,
              "INSERT INTO coaches (id, program_id, first_name, last_name, role, recruiting) VALUES"
              " (1, 1, 'A', 'B', 'head', 60), (2, NULL, 'C', 'D', 'assistant', 40)");
    }
    db::Connection c = migrate(path);
    EXPECT_EQ(rows_text(c, "SELECT id, original, debut FROM coaches ORDER BY id"), k.expected);
    // Coaches hired later take the column defaults.
    exec_ok(c, "INSERT INTO coaches (id, first_name, last_name, role, recruiting) VALUES (3, 'E', 'F', 'head', 50)");
    EXPECT_EQ(rows_text(c, "SELECT original, debut FROM coaches WHERE id = 3"), "0|NULL");
  }
}

TEST(MigrationData, PostAndIqComeFromRatingsAndHeightWithTruncatingDivision) {
  struct Case {
    PlayerRow player;
    int post;
    int iq;
  };
  // The values follow from two sums. post is (finishing + interior_d) / 2 plus 25 for each inch
  // above 79, held to 200..800. iq is (passing + handle + 1000) / 4, the 1000 being two ratings
  // that insert_player leaves at 500. For player 6, 801 / 2 = 400 and one inch adds 25, giving
  // 425; 203 + 200 + 1000 = 1403, and a quarter of it is cut to 350.
  const Case cases[] = {
      {{1, "C", 82, 600, 500, 450, 550, "NULL"}, 625, 500},  // 550 + 3 inches * 25
      {{2, "PG", 70, 300, 300, 500, 500, "NULL"}, 200, 500},  // 300 - 225, raised to the floor
      {{3, "SF", 79, 601, 500, 451, 550, "NULL"}, 550, 500},  // 1101 / 2 and 2001 / 4 truncate
      {{4, "C", 90, 800, 800, 800, 800, "NULL"}, 800, 650},   // 800 + 275, cut to the ceiling
      {{5, "PG", 78, 200, 200, 200, 200, "NULL"}, 200, 350},  // 200 - 25, raised to the floor
      {{6, "PF", 80, 400, 401, 203, 200, "NULL"}, 425, 350},  // 1403 / 4 = 350.75
  };
  TempDir dir;
  const auto path = dir.file("v8.sqlite");
  make_at_version(path, 8);
  {
    db::Connection c = raw_open(path);
    for (const auto& k : cases) exec_ok(c, insert_player(k.player));
  }
  db::Connection c = migrate(path);
  std::string expected;
  // Rows are joined in the order of cases, so the ids there must stay ascending to match the ORDER
  // BY of the query.
  for (const auto& k : cases) {
    if (!expected.empty()) expected += "\n";
    expected += std::to_string(k.player.id) + "|" + std::to_string(k.post) + "|" + std::to_string(k.iq);
  }
  EXPECT_EQ(rows_text(c, "SELECT id, post, iq FROM players ORDER BY id"), expected);
  // Players made after the script take the column defaults.
  exec_ok(c, insert_player({7, "SG", 76, 500, 500, 500, 500, "NULL"}));
  EXPECT_EQ(rows_text(c, "SELECT post, iq FROM players WHERE id = 7"), "400|500");
}

TEST(MigrationData, TheSeasonRankingColumnIsRenamedInPlaceWithItsValues) {
  TempDir dir;
  const auto path = dir.file("v10.sqlite");
  make_at_version(path, 10);
  {
    db::Connection c = raw_open(path);
    exec_ok(c, kConferenceAndProgram);
    exec_ok(c,
            "INSERT INTO seasons (program_id, year, w, l, conf_w, conf_l, conf_rank, rpi_rank, finish,"
            " prestige_before, prestige_after, conference_id) VALUES"
            " (1, 2030, 20, 11, 12, 8, 3, 17, 'first_round', 50, 52, 1),"
            " (2, 2030, 9, 22, 4, 16, 10, NULL, 'none', 40, 38, 1)");
  }
  db::Connection c = migrate(path);
  EXPECT_EQ(rows_text(c, "SELECT program_id, net_rank FROM seasons ORDER BY program_id"), "1|17\n2|NULL");
  // cid counts from 0, so 7 is the eighth column, straight after conf_rank. A column dropped and
  // added again would land at the end.
  EXPECT_EQ(rows_text(c, "SELECT cid, type FROM pragma_table_info('seasons') WHERE name = 'net_rank'"), "7|INTEGER");
}

TEST(MigrationData, StrategiesBecomePlansWithNoRolesAndTheOldTableGoes) {
  TempDir dir;
  const auto path = dir.file("v11.sqlite");
  make_at_version(path, 11);
  {
    db::Connection c = raw_open(path);
    exec_ok(c, kConferenceAndProgram);
    // There is no column list, so the values follow the table's own order at version 11. Program 2
    // goes in first; the ORDER BY of the check settles the order of the plans.
    exec_ok(c, "INSERT INTO strategies VALUES (2, 'slow', 'perimeter', 'man'), (1, 'fast', 'inside', 'zone')");
  }
  db::Connection c = migrate(path);
  // The body is compared as text, so key order and the absence of spaces count, not just the JSON
  // value.
  EXPECT_EQ(rows_text(c, "SELECT program_id, body FROM plans ORDER BY program_id"),
            "1|{\"strategy\":{\"tempo\":\"fast\",\"focus\":\"inside\",\"defense\":\"zone\"},\"roles\":[]}\n"
            "2|{\"strategy\":{\"tempo\":\"slow\",\"focus\":\"perimeter\",\"defense\":\"man\"},\"roles\":[]}");
  EXPECT_EQ(rows_text(c, "SELECT COUNT(*) FROM sqlite_schema WHERE name = 'strategies'"), "0");
}

}  // namespace
}  // namespace quill
