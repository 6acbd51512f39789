// The unlock check over small saves written as SQL: which achievement each kind of season
// earns, which seasons count as the user's, one time and table order for one check, nothing
// queued twice, the shortcut once all are recorded, and a failure that only logs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <fmt/core.h>

#include "app/clock.hpp"
#include "app/unlocks/check_unlocks.hpp"
#include "tests/app/save_fixture.hpp"
#include "tests/app/season_fixture.hpp"

namespace quill::app {
namespace {

namespace fs = std::filesystem;
using testing::read_text;
using testing::write_text;

// Programs 1-4 in two conferences; the save stands in 2027 with program 1 the user's, coached
// since 2020 by coach 1 (hired at prestige 60); coach 2 heads program 2.
std::string league() {
  // Programs 1 and 2 go to conference 1, 3 and 4 to conference 2. There are no games, seasons or
  // evaluations yet, so whatever a test finds unlocked comes from the SQL it appends.
  std::string sql = testing::conference_sql(1) + testing::conference_sql(2);
  for (int p = 1; p <= 4; ++p) sql += testing::program_sql(p, p <= 2 ? 1 : 2, 50);
  sql += "INSERT INTO game (id, name, seed, created_at, year, phase, user_program_id)"
         " VALUES (1, 'League', 42, 't', 2027, 'preseason', 1);"
         "INSERT INTO coaches (id, program_id, first_name, last_name, role, recruiting, hired_year, hire_prestige)"
         " VALUES (1, 1, 'Ann', 'Coach', 'head', 50, 2020, 60), (2, 2, 'Bo', 'Other', 'head', 50, 2020, 40);";
  return sql;
}

// The recursive query yields 1 to count, so count games are played on days 1 to count of the year,
// each won 70-60 by the home side. An away win or a loss for the home side has to be written out
// by hand.
std::string won(int year, int winner, int loser, int managed = 0, int count = 1) {
  return fmt::format(
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < {4})"
      " INSERT INTO games (year, day, stage, home_id, away_id, home_pts, away_pts, managed)"
      " SELECT {0}, i, 'regular', {1}, {2}, 70, 60, {3} FROM n;",
      year, winner, loser, managed, count);
}
// Each helper returns complete statements, so they can be joined with +. The defaults here earn
// nothing by themselves: a grade of 0, a security of 50 and an outcome of "kept" stay clear of
// exceeded, survivor and fired.
std::string evaluation(int year, int program, double grade = 0, int security = 50, std::string_view outcome = "kept",
                       int coach = 1) {
  return fmt::format(
      "INSERT INTO evaluations (coach_id, year, program_id, expectation, score, grade, security, seasons, outcome)"
      " VALUES ({}, {}, {}, 50, 50, {}, {}, 1, '{}');",
      coach, year, program, grade, security, outcome);
}
// Consecutive years from first_year on: evaluations(2010, 5, 3) covers 2010 to 2014 at program 3.
std::string evaluations(int first_year, int count, int program) {
  std::string out;
  for (int i = 0; i < count; ++i) out += evaluation(first_year + i, program);
  return out;
}
// The defaults are neutral: second in the conference, no tournament finish and unchanged prestige,
// so a case sets only what it is about.
std::string season(int year, int program, int conf_rank = 2, std::string_view finish = "none", int before = 50,
                   int after = 50) {
  return fmt::format(
      "INSERT INTO seasons (program_id, year, w, l, conf_w, conf_l, conf_rank, finish, prestige_before,"
      " prestige_after, conference_id) VALUES ({}, {}, 20, 10, 10, 5, {}, '{}', {}, {}, 1);",
      program, year, conf_rank, finish, before, after);
}
// A bracket of the stage won by `champion` (0: undecided) with `teams` seeded in it.
std::string bracket(int id, int year, std::string_view stage, int champion, std::vector<int> teams = {}) {
  // The champion is not seeded automatically. A final_four bracket won by program 1 with no teams
  // earns only "champion"; with {1, 2} seeded it earns "field" and "final_four" as well.
  std::string out = fmt::format(
      "INSERT INTO brackets (id, year, stage, number, format, first_day, champion_id)"
      " VALUES ({}, {}, '{}', 1, 'knockout', 100, {});",
      id, year, stage, champion ? std::to_string(champion) : "NULL");
  // Seeds count from 1 in the order given.
  for (std::size_t i = 0; i < teams.size(); ++i)
    out += fmt::format("INSERT INTO bracket_teams (bracket_id, seed, program_id) VALUES ({}, {}, {});", id, i + 1,
                       teams[i]);
  return out;
}
// One id names both the player and the commitment's recruit, so two recruits in a save need two
// ids. An empty star count or rank is stored as NULL, which lets a case test one without the
// other.
std::string recruit(int id, int program, int year, std::optional<int> stars, std::optional<int> rank) {
  const auto opt = [](std::optional<int> v) { return v ? std::to_string(*v) : std::string("NULL"); };
  return testing::player_sql(id, program, 0, 500) +
         fmt::format("UPDATE players SET stars = {}, national_rank = {} WHERE id = {};"
                     "INSERT INTO commitments (recruit_id, program_id, year, wave) VALUES ({}, {}, {}, 1);",
                     opt(stars), opt(rank), id, id, program, year);
}
// The conference is pasted in as SQL text: "NULL" makes the award a national one and "1" a
// conference one. The player's id is fixed at 900, so a save can hold only one award from this
// helper.
std::string award(std::string_view kind, int program, std::string_view conference, int team) {
  return testing::player_sql(900, program, 0, 500) +
         fmt::format("INSERT INTO awards (year, kind, conference_id, team, player_id, program_id)"
                     " VALUES (2027, '{}', {}, {}, 900, {});",
                     kind, conference, team, program);
}
// The ready year is always the one after the start. A project begun in 2027 and marked done counts
// although its ready year, 2028, is still ahead, so it is the done flag that decides.
std::string project(int program, int year, int level, int done) {
  return fmt::format(
      "INSERT INTO projects (program_id, kind, to_level, cost, started_year, ready_year, done)"
      " VALUES ({}, 'arena', {}, 1000, {}, {}, {});",
      program, level, year, year + 1, done);
}

class UnlockCheck : public ::testing::Test {
 protected:
  // The pinned clock makes the unlock times and the damaged file's name exact. It is released
  // after each test so that no other test inherits it.
  void SetUp() override { pin_clock_for_tests(1800000000); }
  void TearDown() override { pin_clock_for_tests(std::nullopt); }

  // Opening a second save in one test needs another id; the achievements file stays the same for
  // both.
  void open(const std::string& extra, std::string id = "test-league") { s.open(league() + extra, std::move(id)); }
  // Runs one check; the keys it queued, in queue order, and the queue emptied.
  std::string check() {
    // Calls the check directly instead of going through a command. Emptying the queue afterwards
    // means that the next result holds only what that check queued.
    OpenSave& save = *s.app().session.save;
    check_unlocks(save);
    std::string out;
    for (const PendingUnlock& u : save.pending_unlocks) out += (out.empty() ? "" : " ") + u.id;
    save.pending_unlocks.clear();
    return out;
  }
  // Sits in the data folder, outside any one save, which is why unlocks carry over from one save
  // to the next.
  fs::path file() const { return s.home().data() / "achievements.json"; }

  testing::SaveSession s;
};

// Each row stands for one rule or the edge of one, usually with a near miss beside it: 30 wins in
// a year earn thirty_wins, while 29, or 15 in each of two years, do not.
TEST_F(UnlockCheck, EachKindOfSeasonEarnsItsAchievements) {
  // The expected keys are separated by spaces and stand in the achievement table's order, not in
  // the order of the SQL.
  struct Case {
    std::string what;
    // The current year, 2027, counts for program 1 without an evaluation. An earlier year counts
    // only where coach 1 has an evaluation for that program and year, which is why cases about the
    // past add evaluation rows: the 2026 win alone earns nothing, the 2025 win at program 3 with
    // its evaluation does.
    std::string sql;
    // Titles need their years compared: 2026 and 2027 give repeat, 2025 and 2027 do not, and three
    // titles give dynasty even with gaps between them. Ten evaluated seasons at any programs make
    // a decade, but lifer takes twenty at one program, so nineteen and one fall short.
    std::string unlocked;
  };
  // For builder, prestige is measured from the start of his first counted season: 40 rising to 60
  // is 20 and enough, while a peak of 59 is 19 and is not. For cinderella, that season's starting
  // prestige outranks the one at hiring: hired at 40 but starting at 50 earns only champion, hired
  // at 60 but starting at 45 earns both. For survivor, the low and the high security must come in
  // that order at one program: 34 then 60 counts, 70 then 30 does not.
  const std::vector<Case> cases{
      {"an empty save", "", ""},
      {"a home win", won(2027, 1, 2), "first_win"},
      {"an away win", "INSERT INTO games (year, day, stage, home_id, away_id, home_pts, away_pts)"
                      " VALUES (2027, 1, 'regular', 2, 1, 60, 61);", "first_win"},
      {"a loss, an unplayed game", "INSERT INTO games (year, day, stage, home_id, away_id, home_pts, away_pts)"
                                   " VALUES (2027, 1, 'regular', 1, 2, 60, 70), (2027, 2, 'regular', 1, 2, NULL, NULL);",
       ""},
      {"another program's win", won(2027, 2, 1), ""},
      {"a win of the program's past before he was evaluated there", won(2026, 1, 2), ""},
      {"a win at his earlier program", won(2025, 3, 4) + evaluation(2025, 3), "first_win"},
      {"a managed win", won(2027, 1, 2, 1), "first_win game_day_win"},
      {"twenty-nine wins", won(2027, 1, 2, 0, 29), "first_win"},
      {"thirty wins", won(2027, 1, 2, 0, 30), "first_win thirty_wins"},
      {"thirty wins over two years", won(2027, 1, 2, 0, 15) + won(2026, 1, 2, 0, 15) + evaluation(2026, 1),
       "first_win"},
      {"a conference title", season(2027, 1, 1), "conference_title"},
      {"a conference tournament", bracket(1, 2027, "conference", 1), "tournament_title"},
      {"another's conference tournament", bracket(1, 2027, "conference", 2, {1, 2}), ""},
      {"a region seed", bracket(1, 2027, "region", 0, {1, 2}), "field"},
      {"an opening-round seed", bracket(1, 2027, "first_four", 0, {1}), "field"},
      {"the last sixteen", season(2027, 1, 2, "sweet_sixteen"), "second_weekend"},
      {"the second round", season(2027, 1, 2, "second_round"), ""},
      {"a final-four seed", bracket(1, 2027, "final_four", 2, {1, 2}), "field final_four"},
      {"a national title", bracket(1, 2027, "final_four", 1), "champion"},
      {"titles a year apart", bracket(1, 2027, "final_four", 1) + bracket(2, 2026, "final_four", 1) +
                                  evaluation(2026, 1), "champion repeat"},
      {"titles two years apart", bracket(1, 2027, "final_four", 1) + bracket(2, 2025, "final_four", 1) +
                                     evaluation(2025, 1), "champion"},
      {"three titles", bracket(1, 2027, "final_four", 1) + bracket(2, 2025, "final_four", 1) +
                           bracket(3, 2023, "final_four", 1) + evaluation(2025, 1) + evaluation(2023, 1),
       "champion dynasty"},
      {"a title of a program hired at 40", bracket(1, 2027, "final_four", 1) +
                                               "UPDATE coaches SET hire_prestige = 40 WHERE id = 1;",
       "champion cinderella"},
      {"a title where his first evaluated season began under 50",
       bracket(1, 2027, "final_four", 1) + evaluation(2025, 1) + evaluation(2026, 1) + season(2025, 1, 2, "none", 45) +
           season(2026, 1, 2, "none", 60),
       "champion cinderella"},
      {"a title where his first evaluated season began at 50",
       bracket(1, 2027, "final_four", 1) + "UPDATE coaches SET hire_prestige = 40 WHERE id = 1;" +
           evaluation(2026, 1) + season(2026, 1, 2, "none", 50),
       "champion"},
      {"prestige raised 20", evaluation(2026, 1) + season(2026, 1, 2, "none", 40, 55) + season(2027, 1, 2, "none", 55, 60),
       "builder"},
      {"prestige raised 19", evaluation(2026, 1) + season(2026, 1, 2, "none", 40, 59) + season(2027, 1, 2, "none", 59, 52),
       ""},
      {"raised 20 before his time", season(2026, 1, 2, "none", 30, 55) + season(2027, 1, 2, "none", 40, 55), ""},
      {"a five-star recruit", recruit(500, 1, 2027, 5, std::nullopt), "five_star"},
      {"a four-star recruit, and a five-star one of another year", recruit(500, 1, 2027, 4, std::nullopt) +
                                                                    recruit(501, 1, 2026, 5, std::nullopt),
       ""},
      {"the nation's top class", recruit(500, 1, 2027, 3, 1) + recruit(501, 2, 2027, 3, 2), "top10_class top_class"},
      {"the second class of four", recruit(500, 1, 2027, 3, 2) + recruit(501, 2, 2027, 3, 1), "top10_class"},
      {"a finished level-5 facility", project(1, 2027, 5, 1), "facility_max"},
      {"an unfinished one, a level 4", project(1, 2027, 5, 0) + project(1, 2027, 4, 1), ""},
      {"one started before his time", project(1, 2026, 5, 1), ""},
      {"the national player of the year", award("player_of_year", 1, "NULL", 1), "poy"},
      {"a conference player of the year", award("player_of_year", 1, "1", 1), ""},
      {"a first-team all-American", award("all_american", 1, "NULL", 1), "all_american"},
      {"a second-team all-American", award("all_american", 1, "NULL", 2), ""},
      {"a grade of 15", evaluation(2026, 1, 15), "exceeded"},
      {"a grade of 14.9", evaluation(2026, 1, 14.9), ""},
      {"from the hot seat to secure", evaluation(2024, 1, 0, 34) + evaluation(2025, 1, 0, 50) +
                                           evaluation(2026, 1, 0, 60), "survivor"},
      {"secure at another program", evaluation(2025, 3, 0, 30) + evaluation(2026, 1, 0, 70), ""},
      {"secure first, hot seat later", evaluation(2025, 1, 0, 70) + evaluation(2026, 1, 0, 30), ""},
      {"another program's hot seat", evaluation(2025, 2, 0, 30, "kept", 2) + evaluation(2026, 2, 0, 70, "kept", 2),
       ""},
      {"any accepted offer", "INSERT INTO job_offers (year, program_id, status) VALUES (2026, 4, 'accepted');",
       "new_job"},
      {"a declined offer", "INSERT INTO job_offers (year, program_id, status) VALUES (2026, 4, 'declined');", ""},
      {"fired", evaluation(2026, 3, 0, 10, "fired"), "fired"},
      {"nine seasons", evaluations(2018, 9, 1), ""},
      {"ten seasons", evaluations(2010, 5, 3) + evaluations(2015, 5, 1), "decade"},
      {"twenty seasons at one program", evaluations(2000, 20, 1), "decade lifer"},
      {"twenty seasons at two", evaluations(2000, 19, 1) + evaluation(2019, 3), "decade"},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    // Names the row in a failure message, since all rows share the same expectation line.
    SCOPED_TRACE(c.what);
    // All the cases write to one achievements file; without this, a key earned by an earlier row
    // would be taken as already recorded and missing from later ones.
    fs::remove(file());
    // A separate id gives each row a save of its own.
    open(c.sql, fmt::format("case-{}", i));
    EXPECT_EQ(check(), c.unlocked);
  }
}

// With coach 1 out of his post, the user has no head coach whose past could count. The 2026
// evaluation with its grade of 20 would otherwise earn exceeded. The 2027 win still counts for the
// user's program, and an accepted offer counts whoever coaches.
TEST_F(UnlockCheck, WithoutAHeadCoachOnlyTheCurrentSeasonCounts) {
  open(won(2027, 1, 2) + won(2026, 1, 2) + evaluation(2026, 1, 20) +
       "INSERT INTO job_offers (year, program_id, status) VALUES (2026, 4, 'accepted');"
       "UPDATE coaches SET program_id = NULL, role = 'assistant' WHERE id = 1;");
  EXPECT_EQ(check(), "first_win new_job");
}

TEST_F(UnlockCheck, AfterAMoveTheNewProgramsFinishedSeasonIsNotHis) {
  // Taken at season review of 2027: hired at program 3 from 2028, whose 2027 was a title run.
  open(season(2027, 3, 1, "champion") + won(2027, 3, 4) + bracket(1, 2027, "final_four", 3, {3, 4}) +
       evaluation(2027, 1, 3) + "INSERT INTO job_offers (year, program_id, status) VALUES (2027, 3, 'accepted');"
       "UPDATE coaches SET program_id = 3, hired_year = 2028 WHERE id = 1; UPDATE game SET user_program_id = 3;");
  // Program 3's win, conference title and national title of 2027 are all left out because he is
  // hired only from 2028; the accepted offer is his own and remains.
  EXPECT_EQ(check(), "new_job");
  // In his own first season there, it counts.
  testing_db::exec_ok(s.db(), "UPDATE game SET year = 2028;" + won(2028, 3, 4));
  // The 2028 win is now in the current year. The 2027 title stays out, as he has no evaluation at
  // program 3 for that year, and new_job is already recorded.
  EXPECT_EQ(check(), "first_win");
}

TEST_F(UnlockCheck, OneCheckSharesOneTimeInTableOrderAndNeverQueuesTwice) {
  open(bracket(1, 2027, "final_four", 1, {1, 2}) + won(2027, 1, 2));
  OpenSave& save = *s.app().session.save;
  // The fixture's check() would empty the queue, and take_unlocks needs it filled.
  check_unlocks(save);
  // The win gives first_win; the bracket gives field, final_four and champion. A fatal assertion,
  // so a wrong count ends the test before the texts are compared.
  ASSERT_EQ(save.pending_unlocks.size(), 4u);
  // The queue keeps the table's order, and all four entries carry the one time of the check.
  EXPECT_EQ(s.ok("take_unlocks"),
            R"([{"id":"first_win","name":"Tip-Off","description":"Win a game","unlocked":1800000000},)"
            R"({"id":"field","name":"Bid Day","description":"Make the national tournament","unlocked":1800000000},)"
            R"({"id":"final_four","name":"Last Four Standing","description":"Reach the national semifinals",)"
            R"("unlocked":1800000000},)"
            R"({"id":"champion","name":"National Champions","description":"Win the national title",)"
            R"("unlocked":1800000000}])");
  // Taking the unlocks empties the queue, so the page is told of each only once.
  EXPECT_EQ(s.ok("take_unlocks"), "[]");
  // The file is sorted by key instead, so champion comes first here although it was queued last.
  // There is no newline at the end.
  EXPECT_EQ(read_text(file()), "{\n  \"champion\": 1800000000,\n  \"field\": 1800000000,\n"
                               "  \"final_four\": 1800000000,\n  \"first_win\": 1800000000\n}");

  // Later checks keep the times and add only what is new.
  pin_clock_for_tests(1800000100);
  // The win and the title are still in the save, but their keys are in the file, so nothing is
  // queued a second time.
  EXPECT_EQ(check(), "");
  testing_db::exec_ok(s.db(), season(2027, 1, 1));
  EXPECT_EQ(check(), "conference_title");
  // Only the new key carries the later time; the four older ones keep 1800000000 though the whole
  // file has been written again.
  EXPECT_EQ(read_text(file()), "{\n  \"champion\": 1800000000,\n  \"conference_title\": 1800000100,\n"
                               "  \"field\": 1800000000,\n  \"final_four\": 1800000000,\n"
                               "  \"first_win\": 1800000000\n}");

  // Another save earning the same is announced nothing: the file is the user's, not the save's.
  s.open(league() + won(2027, 1, 2) + season(2027, 1, 1) + recruit(500, 1, 2027, 5, std::nullopt), "second");
  // This save also earns first_win and conference_title, both recorded through the first save, so
  // five_star alone is new.
  EXPECT_EQ(check(), "five_star");
}

TEST_F(UnlockCheck, ADamagedFileIsKeptAsideAndReplacedByTheNewUnlocks) {
  fs::create_directories(file().parent_path());
  // The comma before the closing brace makes this invalid JSON. It is written before the save is
  // opened, hence the folder created by hand above.
  write_text(file(), R"({"champion": 1700000000,})");
  open(won(2027, 1, 2));
  EXPECT_EQ(check(), "first_win");
  // The champion entry of the damaged text is not carried over; the new file starts from nothing.
  EXPECT_EQ(read_text(file()), "{\n  \"first_win\": 1800000000\n}");
  // The old text survives unchanged under a name that holds the pinned time.
  EXPECT_EQ(read_text(file().parent_path() / "achievements.damaged-1800000000.json"), R"({"champion": 1700000000,})");
}

TEST_F(UnlockCheck, AnythingUnreadableInThePlaceOfTheFileIsKeptAsideToo) {
  // Makes achievements.json itself a folder, with another one inside it, so it cannot be read as a
  // file at all.
  fs::create_directories(file() / "inside");
  open(won(2027, 1, 2));
  EXPECT_EQ(check(), "first_win");
  // The inner folder is still there, so the whole tree was moved aside and not deleted.
  EXPECT_TRUE(fs::is_directory(file().parent_path() / "achievements.damaged-1800000000.json" / "inside"));
  EXPECT_EQ(read_text(file()), "{\n  \"first_win\": 1800000000\n}");
}

TEST_F(UnlockCheck, AFailedWriteStillAnnouncesAndTheNextCheckAgain) {
  open(won(2027, 1, 2));
  const fs::path folder = file().parent_path();
  // Without the write permission no file can be created in the folder, while reading in it still
  // works. This comes after open(), so only the check meets the locked folder.
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  // Root may write whatever the permissions say, so the failure cannot be brought about. The
  // permissions are restored before skipping, to leave a folder that can be cleaned up.
  if (::access(folder.c_str(), W_OK) == 0) {
    fs::permissions(folder, fs::perms::owner_all);
    GTEST_SKIP() << "the folder stays writable (running as root)";
  }
  // The player still hears of the unlock although it could not be recorded.
  EXPECT_EQ(check(), "first_win");
  fs::permissions(folder, fs::perms::owner_all);
  EXPECT_FALSE(fs::exists(file()));
  // Nothing reached the file the first time, so the key counts as new again. Now that the write
  // succeeds, later checks would stay silent.
  EXPECT_EQ(check(), "first_win");
  EXPECT_EQ(read_text(file()), "{\n  \"first_win\": 1800000000\n}");
}

// All 25 keys of the table but one, and a key the table does not have.
std::string all_but_lifer() {
  std::string text = "{";
  // These are 24 keys, so with retired_key the file holds 25 entries, as many as the table has. A
  // check that merely counted entries would stop too early.
  for (const auto key : {"first_win", "game_day_win", "thirty_wins", "conference_title", "tournament_title", "field",
                         "second_weekend", "final_four", "champion", "repeat", "dynasty", "cinderella", "builder",
                         "five_star", "top10_class", "top_class", "facility_max", "poy", "all_american", "exceeded",
                         "survivor", "new_job", "fired", "decade"})
    text += fmt::format("\"{}\": 1, ", key);
  // Each key above leaves a comma behind it, which this last entry needs to keep the text valid
  // JSON.
  return text + "\"retired_key\": 2}";
}

TEST_F(UnlockCheck, OnlyEveryKeyOfTheTableStopsTheCheck) {
  fs::create_directories(file().parent_path());
  write_text(file(), all_but_lifer());
  // Twenty seasons at one program earn both decade and lifer; decade is already in the file, so
  // only lifer can come out.
  open(evaluations(2000, 20, 1));
  EXPECT_EQ(check(), "lifer");  // twenty-five keys in the file, but one of them is no achievement's
  const std::string full = read_text(file());
  // An unknown key is kept when the file is written again, not dropped.
  EXPECT_NE(full.find("\"retired_key\": 2"), std::string::npos);

  // With all 25 recorded no query runs: a save whose tables are gone logs nothing.
  testing_db::exec_ok(s.db(), "DROP TABLE awards;");
  EXPECT_EQ(check(), "");
  EXPECT_EQ(s.log(), "");
  // The text is unchanged from before, so the shortcut leaves the contents of the file alone.
  EXPECT_EQ(read_text(file()), full);
}

// The save has a win that would earn first_win, yet nothing is queued or written: one failing
// query discards the whole check, not just the achievement it was for.
TEST_F(UnlockCheck, AFailingQueryOnlyLogsAndChangesNothing) {
  fs::create_directories(file().parent_path());
  write_text(file(), R"({"field": 7})");
  open(won(2027, 1, 2) + "DROP TABLE awards;");
  EXPECT_EQ(check(), "");
  // Compared as raw text, so even rewriting the same entry in the file's usual layout would fail
  // here.
  EXPECT_EQ(read_text(file()), R"({"field": 7})");
  // Searched for within the log, because the start of the line varies.
  EXPECT_NE(s.log().find("] achievements: database error: no such table: awards\n"), std::string::npos) << s.log();
}

TEST_F(UnlockCheck, NothingBeforeTheDataFolderIsKnown) {
  open(won(2027, 1, 2));
  // Forgotten only after opening, so the save is in order and the folder is all that is lacking.
  // Unlike a failed write, this announces nothing: without a folder the check cannot tell what is
  // already recorded.
  forget_data_folder_for_tests();
  EXPECT_EQ(check(), "");
  EXPECT_FALSE(fs::exists(file()));
}

}  // namespace
}  // namespace quill::app
