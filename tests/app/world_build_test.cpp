// A new world from a universe: what it holds, that one seed always builds it alike, that the
// repair pass changes nothing on a complete save, and the asset formulas at worked values.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/rules.hpp"
#include "app/tables/programs.hpp"
#include "app/world/build_world.hpp"
#include "app/world/finish_world.hpp"
#include "app/world/program_assets.hpp"
#include "engine/universe/shipped_universes.hpp"
#include "tests/app/db_fixtures.hpp"

namespace quill::app {
namespace {

using testing_db::exec_ok;
using testing_db::rows_text;
using testing_db::scalar_text;

constexpr std::uint64_t kSeed = 0x5eed5eed12345678ULL;
// The tables that dump compares. A difference in a table not named here goes unnoticed by the
// tests that compare dumps.
constexpr const char* kWorldTables[] = {"conferences", "programs", "coaches", "players", "facilities", "boosters",
                                        "game"};

Universe fifty() { return load_universe(*find_shipped_universe("builtin-fifty")); }

// A save in memory that holds just the game row. The seed is stored as a signed 64-bit number; the
// top byte of kSeed is 0x5e, below 0x80, so it stays positive. build_world takes its seed
// separately, so callers pass the same one to both.
db::Connection new_save(std::int64_t seed = static_cast<std::int64_t>(kSeed)) {
  return testing_db::memory_save("INSERT INTO game (id, name, seed, created_at, year, phase) VALUES (1, 'L', " +
                                 std::to_string(seed) + ", 't', 2027, 'preseason');");
}

// The rows are read without ORDER BY, so two dumps are equal only if the rows also come back in
// the same order.
std::string dump(db::Connection& c) {
  std::string out;
  for (const char* t : kWorldTables) out += std::string(t) + "\n" + rows_text(c, std::string("SELECT * FROM ") + t) + "\n";
  return out;
}

TEST(WorldBuild, AFixedSeedGivesTheWorldItsCountsAndTheSameWorldTwice) {
  const Universe u = fifty();
  db::Connection a = new_save();
  ASSERT_TRUE(build_world(a, kSeed, 2027, u));
  ASSERT_TRUE(finish_world(a));
  EXPECT_EQ(scalar_text(a, "SELECT COUNT(*) FROM conferences"), std::to_string(u.conferences.size()));
  EXPECT_EQ(scalar_text(a, "SELECT COUNT(*) FROM programs"), "50");
  // Prestige 50, for example, must give reserves of 20000 * 50 + 200000 = 1200000.
  EXPECT_EQ(scalar_text(a, "SELECT COUNT(*) FROM programs WHERE roster_limit = 15 AND persona IN "
                           "('builder', 'win_now', 'frugal') AND reserves = 20000 * prestige + 200000"),
            "50");
  // A comparison counts as 1 or 0 in SQL, so the SUM is the number of head coaches. The outer
  // count is of programs that have four coaches, one of them the head.
  EXPECT_EQ(scalar_text(a, "SELECT COUNT(*) FROM (SELECT program_id FROM coaches WHERE program_id IS NOT NULL "
                           "GROUP BY program_id HAVING COUNT(*) = 4 AND SUM(role = 'head') = 1)"),
            "50");
  // With several arguments MIN and MAX work within one row, so this tests the three ratings of
  // each unattached assistant.
  EXPECT_EQ(scalar_text(a, "SELECT COUNT(*) FROM coaches WHERE program_id IS NULL AND role = 'assistant' AND "
                           "MIN(recruiting, scouting, development) >= 1 AND MAX(recruiting, scouting, development) <= 99"),
            "150");
  // 50 programs with 4 coaches each, and the 150 without a program, make 350.
  EXPECT_EQ(scalar_text(a, "SELECT COUNT(*) FROM coaches WHERE debut = 2027 AND original = 1"), "350");
  EXPECT_EQ(scalar_text(a, "SELECT COUNT(*) FROM (SELECT program_id FROM players WHERE status = 'rostered' "
                           "GROUP BY program_id HAVING COUNT(*) = 15)"),
            "50");
  // With a single argument MIN and MAX run over the group, here the five facilities of one
  // program.
  EXPECT_EQ(scalar_text(a, "SELECT COUNT(*) FROM (SELECT program_id FROM facilities GROUP BY program_id "
                           "HAVING COUNT(*) = 5 AND MIN(opened_year) >= 2010 AND MAX(opened_year) <= 2027)"),
            "50");
  // Boosters: floor(prestige / 8) + 2 per program.
  EXPECT_EQ(scalar_text(a, "SELECT COUNT(*) FROM programs p WHERE (SELECT COUNT(*) FROM boosters b "
                           "WHERE b.program_id = p.id) = p.prestige / 8 + 2"),
            "50");
  EXPECT_EQ(scalar_text(a, "SELECT COUNT(*) FROM coaches WHERE role = 'head' AND program_id IS NOT NULL AND "
                           "hired_year BETWEEN 2015 AND 2027 AND hire_prestige IS NOT NULL"),
            "50");
  EXPECT_EQ(scalar_text(a, "SELECT universe FROM game"), u.name);

  db::Connection b = new_save();
  ASSERT_TRUE(build_world(b, kSeed, 2027, u));
  ASSERT_TRUE(finish_world(b));
  EXPECT_EQ(dump(a), dump(b)) << "one seed, one world";

  // The counts are the same for every seed by design, so the names show that the seed matters.
  // They exist after build_world, so no repair pass is needed here.
  db::Connection other = new_save(7);
  ASSERT_TRUE(build_world(other, 7, 2027, u));
  EXPECT_NE(rows_text(a, "SELECT first_name, last_name FROM players"),
            rows_text(other, "SELECT first_name, last_name FROM players"));
}

TEST(WorldBuild, TheRepairPassChangesNothingOnACompleteSave) {
  db::Connection c = new_save();
  ASSERT_TRUE(build_world(c, kSeed, 2027, fifty()));
  ASSERT_TRUE(finish_world(c));
  // Taken after a first pass, so the test is that a second one finds nothing left to fill or draw
  // again.
  const std::string before = dump(c);
  ASSERT_TRUE(finish_world(c));
  EXPECT_EQ(dump(c), before);
}

TEST(WorldBuild, TheRepairPassFillsWhatAnOlderSaveLacks) {
  db::Connection c = new_save();
  ASSERT_TRUE(build_world(c, kSeed, 2027, fifty()));
  // Makes three gaps: a program without a primary color, head coaches without hiring data, and a
  // user program whose coach follows a rule of his own.
  exec_ok(c, "UPDATE programs SET primary_color = NULL WHERE id = 1;"
             "UPDATE coaches SET hired_year = NULL, hire_prestige = NULL WHERE role = 'head';"
             "UPDATE game SET user_program_id = 2;");
  const std::string program2_coach = scalar_text(c, "SELECT id FROM coaches WHERE program_id = 2 AND role = 'head'");
  ASSERT_TRUE(finish_world(c));
  // Joining with NULL gives NULL, so this fails if either color is still missing.
  EXPECT_EQ(scalar_text(c, "SELECT primary_color || ' ' || secondary_color FROM programs WHERE id = 1"),
            "#3A3F44 #F2EFE6");
  // The user's coach is hired in the first season (the current year with no season yet).
  EXPECT_EQ(scalar_text(c, "SELECT hired_year FROM coaches WHERE id = " + program2_coach), "2027");
  EXPECT_EQ(scalar_text(c, "SELECT COUNT(*) FROM coaches WHERE role = 'head' AND program_id IS NOT NULL AND "
                           "hired_year IS NULL"),
            "0");
  // Each other coach's year comes from his own stream: the same after a second repair.
  const std::string years = rows_text(c, "SELECT id, hired_year FROM coaches WHERE role = 'head' ORDER BY id");
  // Clears the years again but leaves hire_prestige in place. A draw that depended on earlier
  // repairs or on a shared stream would now give other years.
  exec_ok(c, "UPDATE coaches SET hired_year = NULL WHERE role = 'head'");
  ASSERT_TRUE(finish_world(c));
  EXPECT_EQ(rows_text(c, "SELECT id, hired_year FROM coaches WHERE role = 'head' ORDER BY id"), years);
}

TEST(WorldBuild, ASaveWithoutProgramsGetsTheFirstShippedWorldTieredWhenItPromotes) {
  db::Connection c = new_save();
  // The rules must be stored before the pass, which reads them when it builds the missing world
  // and decides whether its conferences become tiers.
  ASSERT_TRUE(store_rules(c, Rules{.promotion = 2}));
  ASSERT_TRUE(finish_world(c));
  EXPECT_EQ(scalar_text(c, "SELECT universe FROM game"), "Fictional D1");
  EXPECT_EQ(scalar_text(c, "SELECT COUNT(*) FROM programs"), "365");
  EXPECT_EQ(scalar_text(c, "SELECT name || ' ' || abbrev || ' ' || tier FROM conferences ORDER BY id LIMIT 1"),
            "Tier 1 T1 1");
  EXPECT_EQ(scalar_text(c, "SELECT COUNT(*) FROM conferences WHERE tier IS NULL"), "0");
}

TEST(WorldBuild, PreparedRostersFallInTheirOwnSlices) {
  Universe u = fifty();
  u.programs.resize(8);
  // Prestige rises with the index, 0, 10 and so on to 70, so program i also ranks i-th from the
  // bottom and should draw from slice i.
  for (std::size_t i = 0; i < u.programs.size(); ++i) u.programs[i].prestige = static_cast<std::uint8_t>(10 * i);
  const auto index = assign_prepared_rosters(u, kSeed, 2190);
  ASSERT_EQ(index.size(), 8u);
  // 2190 / 8 is 273 in whole numbers, so the first slice is 0 to 272. The last starts at 7 * 2190
  // / 8 = 1916.
  EXPECT_LE(index[0], 272u) << "the lowest prestige takes the weakest eighth";
  EXPECT_GE(index[7], 1916u);
  for (std::size_t i = 0; i < 8; ++i) {
    // Multiplying before dividing spreads the remainder over the slices: slice 1 runs from 273 to
    // 546. Dividing first would end the last slice at 2184 and leave six rosters out.
    EXPECT_GE(index[i], i * 2190 / 8) << i;
    EXPECT_LT(index[i], (i + 1) * 2190 / 8) << i;
  }
}

TEST(ProgramAssets, ArenaLevelsAndSalariesAtTheirWorkedValues) {
  struct Arena {
    std::int64_t prestige, level;
  };
  // The values stand in pairs on both sides of each step, such as 22 and 23 or 93 and 94. 120 and
  // -4 lie outside the prestige scale and take the top and bottom level.
  for (const Arena a : {Arena{0, 0}, {22, 0}, {23, 1}, {38, 1}, {39, 2}, {59, 2}, {60, 3}, {77, 3}, {78, 4},
                        {93, 4}, {94, 5}, {99, 5}, {120, 5}, {-4, 0}}) {
    EXPECT_EQ(starting_arena_level(a.prestige), a.level) << a.prestige;
  }
  struct Pay {
    double average;
    bool head;
    std::int64_t salary;
  };
  // From 38 to 45 a head coach's pay doubles. 80 and 99 both give the ceiling of 8000000, and at
  // 20 head and assistant meet at the floor of 40000.
  for (const Pay p : {Pay{38, true, 200000}, {40, false, 90000}, {38, false, 81000}, {20, true, 40000},
                      {20, false, 40000}, {80, true, 8000000}, {99, true, 8000000}, {45, true, 400000}}) {
    EXPECT_EQ(starting_salary(p.average, p.head), p.salary) << p.average << " " << p.head;
  }
}

TEST(ProgramAssets, MadeOnceAndTheUsersHeadCoachDrawsNoSalary) {
  db::Connection c = new_save();
  ASSERT_TRUE(build_world(c, kSeed, 2027, fifty()));
  // build_world has already made the assets, so they are removed to let the seeding run again. The
  // zero salaries show which coaches it pays.
  exec_ok(c, "DELETE FROM boosters; DELETE FROM facilities; UPDATE coaches SET salary = 0; UPDATE game SET "
             "user_program_id = 3;");
  ASSERT_TRUE(seed_program_assets(c, *load_game_row(c)));
  EXPECT_EQ(scalar_text(c, "SELECT salary FROM coaches WHERE program_id = 3 AND role = 'head'"), "0");
  // The exemption is for the user's head coach alone; his assistants are still paid.
  EXPECT_EQ(scalar_text(c, "SELECT MIN(salary) > 0 FROM coaches WHERE program_id = 3 AND role = 'assistant'"), "1");
  // Salaries are whole thousands, and the user's zero passes this as well.
  EXPECT_EQ(scalar_text(c, "SELECT COUNT(*) FROM coaches WHERE salary % 1000 <> 0 OR salary < 0"), "0");
  // With a facility row present nothing changes, not even salaries.
  exec_ok(c, "UPDATE coaches SET salary = 1");
  // The salary of 1 is a marker that a second round of seeding would overwrite.
  ASSERT_TRUE(seed_program_assets(c, *load_game_row(c)));
  EXPECT_EQ(scalar_text(c, "SELECT COUNT(*) FROM coaches WHERE salary <> 1"), "0");
}

}  // namespace
}  // namespace quill::app
