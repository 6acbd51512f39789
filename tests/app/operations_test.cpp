// The budget-phase decisions and training picks on a real new save: each refusal in its order
// leaves the save as it was, a fault between two writes leaves neither, the shared operations
// nest inside an outer transaction, and the training allowance and the stored pick.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/core.h>

#include "app/operations/facility_projects.hpp"
#include "app/operations/training_picks.hpp"
#include "app/tables/game.hpp"
#include "engine/league/staff.hpp"
#include "engine/league/training.hpp"
#include "tests/app/new_save_fixture.hpp"

namespace quill::app {
namespace {

using testing_db::exec_ok;
using testing_db::rows_text;
using testing_db::scalar_text;

// Everything the decisions of the budget phase and a training pick may write.
constexpr std::string_view kWritten[] = {
    "SELECT * FROM projects ORDER BY id",
    "SELECT id, reserves FROM programs ORDER BY id",
    "SELECT * FROM budgets ORDER BY program_id, year",
    "SELECT * FROM boosters ORDER BY id",
    "SELECT id, program_id, role, salary FROM coaches ORDER BY id",
    "SELECT * FROM training ORDER BY player_id, rating",
    "SELECT id, finishing, mid_range, stamina FROM players ORDER BY id",
};

// A save standing in the budget phase with 1,000,000 in reserves and a split of 300,000 for
// development and 200,000 for recruiting. The tests below lean on these figures: the refused split
// of 1,300,001 and 200,000 comes to 1,500,001, one more than the reserves and the present split
// together.
struct NewSave : testing::ProgramSaveTest {
  void SetUp() override {
    // The base goes first, since the statements below write to the open save and fill in its
    // program and year.
    ProgramSaveTest::SetUp();
    // The books of the budget phase, as the season advance opens them.
    exec(fmt::format("UPDATE game SET phase = 'program_investment'; UPDATE programs SET reserves = 1000000 WHERE id = {0};"
                     "INSERT INTO budgets (program_id, year, conference, tickets, postseason, boosters, donors, camps,"
                     " university, salaries, scholarships, upkeep, travel, development, recruiting)"
                     " VALUES ({0}, {1}, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 300000, 200000)",
                     program, year));
  }
  // The text of all the kWritten queries, for comparing the save before and after a command. Their
  // ORDER BY keeps the text independent of the order in which SQLite would return the rows. Three
  // rating columns of the players are read, so a test that trains another rating has to add its
  // column there.
  std::string snapshot() { return snapshot_of(kWritten); }
  std::string a_player() {
    // The lowest id on the user's roster, so the pick is the same from run to run. It stays text
    // because the callers splice it into JSON arguments.
    return scalar_text(s.db(), sql("SELECT MIN(id) FROM players WHERE program_id = {0} AND status = 'rostered'"));
  }
};

// Runs a table of refusals against one save. Many cases break several rules at once, so the error
// that comes back shows which check runs first: hiring coach -1 in the wrong phase with no program
// chosen must still name the phase. As the save is shared, each case has to be put back before the
// next one starts.
TEST_F(NewSave, EachRefusalInItsOrderLeavesTheSaveAsItWas) {
  // The setup and undo go through sql(), where {0} is the program and {1} the year; an empty one
  // is skipped. The args are passed on as they are, so their braces aren't doubled.
  struct Case {
    std::string_view setup, undo, command, args, error;
  } cases[] = {
      // The phase comes before the program, whatever else is wrong.
      {"UPDATE game SET phase = 'recruiting', user_program_id = NULL", "UPDATE game SET phase = 'program_investment', user_program_id = {0}",
       "hire_coach", R"({"coachId":-1})", "budget decisions are made in the budget phase"},
      {"UPDATE game SET phase = 'preseason'", "UPDATE game SET phase = 'program_investment'", "start_project",
       R"({"facility":"arena"})", "budget decisions are made in the budget phase"},
      {"UPDATE game SET phase = 'preseason'", "UPDATE game SET phase = 'program_investment'", "set_allocation",
       R"({"development":-1,"recruiting":0})", "budget decisions are made in the budget phase"},
      {"UPDATE game SET user_program_id = NULL", "UPDATE game SET user_program_id = {0}", "fire_coach",
       R"({"coachId":-1})", "choose a program first"},
      {"UPDATE game SET user_program_id = NULL", "UPDATE game SET user_program_id = {0}", "renovate",
       R"({"facility":"arena"})", "choose a program first"},
      // Projects: nothing to renovate or no level to build before a project under way, before the price.
      {"DELETE FROM facilities WHERE program_id = {0} AND kind = 'upgrades'; UPDATE programs SET reserves = 0 WHERE id = {0}",
       "INSERT OR IGNORE INTO facilities (program_id, kind, level, opened_year) VALUES ({0}, 'upgrades', 0, {1}); "
       "UPDATE programs SET reserves = 1000000 WHERE id = {0}",
       "renovate", R"({"facility":"upgrades"})", "there's nothing to renovate"},
      {"INSERT OR REPLACE INTO facilities (program_id, kind, level, opened_year) VALUES ({0}, 'practice', 5, {1}); "
       "INSERT INTO projects (id, program_id, kind, to_level, cost, started_year, ready_year) VALUES (900, {0}, 'practice', 5, 1, {1}, {1})",
       "DELETE FROM projects WHERE id = 900", "start_project", R"({"facility":"practice"})", "already at the top level"},
      {"INSERT INTO projects (id, program_id, kind, to_level, cost, started_year, ready_year, renovation) VALUES (900, {0}, 'arena', 1, 1, {1}, {1}, 1); "
       "UPDATE programs SET reserves = 0 WHERE id = {0}",
       "DELETE FROM projects WHERE id = 900; UPDATE programs SET reserves = 1000000 WHERE id = {0}", "start_project",
       R"({"facility":"arena"})", "already under construction"},
      {"UPDATE programs SET reserves = 0 WHERE id = {0}", "UPDATE programs SET reserves = 1000000 WHERE id = {0}",
       "start_project", R"({"facility":"locker_room"})", "not enough in reserves"},
      // The split: negative amounts before the books, the books before the reserves.
      {"DELETE FROM budgets", "", "set_allocation", R"({"development":0,"recruiting":-1})", "amounts can't be negative"},
      {"DELETE FROM budgets", "", "set_allocation", R"({"development":0,"recruiting":0})", "the books aren't open"},
      {"", "", "set_allocation", R"({"development":1300001,"recruiting":200000})", "not enough in reserves"},
      {"", "", "set_allocation", R"({"development":9223372036854775807,"recruiting":9223372036854775807})",
       "not enough in reserves"},
      // Staff: a full staff before an unavailable coach.
      {"INSERT INTO coaches (id, program_id, first_name, last_name, role, recruiting) VALUES "
       "(901, {0}, 'A', 'A', 'assistant', 1), (902, {0}, 'B', 'B', 'assistant', 1), (903, {0}, 'C', 'C', 'assistant', 1), "
       "(904, {0}, 'D', 'D', 'assistant', 1), (905, {0}, 'E', 'E', 'assistant', 1)",
       "DELETE FROM coaches WHERE id > 900", "hire_coach", R"({"coachId":-1})", "your staff is full"},
      {"INSERT INTO coaches (id, program_id, first_name, last_name, role, recruiting, retired) VALUES (901, NULL, 'R', 'R', 'assistant', 90, 1)",
       "DELETE FROM coaches WHERE id = 901", "hire_coach", R"({"coachId":901})", "that coach isn't available"},
  };
  // Level 1 leaves both facilities a level to build, so the cases on them get past the top-level
  // check to the one they are about: a project under way for the arena, the price for the locker
  // room.
  exec(sql("INSERT OR REPLACE INTO facilities (program_id, kind, level, opened_year) VALUES ({0}, 'arena', 1, {1}), "
           "({0}, 'locker_room', 1, {1})"));
  for (const Case& c : cases) {
    // Leaves at most two assistants, those with the lowest ids. The five added by the full-staff
    // case then fill the staff however many the new save came with, and the case of the retired
    // coach has room on the staff, so it reaches the availability check.
    exec(sql("UPDATE coaches SET program_id = NULL WHERE program_id = {0} AND role = 'assistant' AND id NOT IN "
             "(SELECT id FROM coaches WHERE program_id = {0} AND role = 'assistant' ORDER BY id LIMIT 2)"));
    // Read before the setup, so that the comparison at the end of the round covers the setup and
    // its undo as well as the command.
    const std::string books = rows_text(s.db(), "SELECT * FROM budgets");
    if (!c.setup.empty()) exec(sql(c.setup));
    // Read after the setup, so that a difference can come from the command alone.
    const std::string before = snapshot();
    EXPECT_EQ(s.err(c.command, std::string(c.args)), fmt::format("\"{}\"", c.error)) << c.command << " " << c.setup;
    EXPECT_EQ(snapshot(), before) << c.command << " " << c.setup;
    // A refusal that left its transaction open would take the undo and the following cases into
    // it.
    EXPECT_FALSE(s.db().in_transaction());
    if (!c.undo.empty()) exec(sql(c.undo));
    // The cases that delete the budgets have no undo of their own. Their row is put back here with
    // the same figures as in SetUp, and the comparison below fails if the two statements drift
    // apart.
    if (rows_text(s.db(), "SELECT COUNT(*) FROM budgets") == "0") {
      exec(sql("INSERT INTO budgets (program_id, year, conference, tickets, postseason, boosters, donors, camps, university,"
               " salaries, scholarships, upkeep, travel, development, recruiting) VALUES ({0}, {1}, 0, 0, 0, 0, 0, 0, 0, 0, 0,"
               " 0, 0, 300000, 200000)"));
    }
    EXPECT_EQ(rows_text(s.db(), "SELECT * FROM budgets"), books);
  }
  EXPECT_EQ(s.log(), "");  // refusals are not faults
}

// The assistant who is let go is the one hired back: firing clears his program but keeps his role,
// which makes him a free coach and leaves a place for him on the staff.
TEST_F(NewSave, FiringAndHiringMoveOneAssistant) {
  const std::string assistant = scalar_text(
      s.db(), sql("SELECT MIN(id) FROM coaches WHERE program_id = {0} AND role = 'assistant'"));
  const std::string head = scalar_text(s.db(), sql("SELECT id FROM coaches WHERE program_id = {0} AND role = 'head'"));
  // The head coach belongs to the program too, so this shows that the role is checked as well as
  // the program. The doubled braces are fmt's escape for the single ones of the JSON.
  EXPECT_EQ(s.err("fire_coach", fmt::format(R"({{"coachId":{}}})", head)), R"("that coach isn't one of your assistants")");
  s.ok("fire_coach", fmt::format(R"({{"coachId":{}}})", assistant));
  EXPECT_EQ(rows_text(s.db(), "SELECT program_id IS NULL, role FROM coaches WHERE id = " + assistant), "1|assistant");
  s.ok("hire_coach", fmt::format(R"({{"coachId":{}}})", assistant));
  // Back at his asking salary, from his three ratings.
  const std::string mean = scalar_text(s.db(), "SELECT (recruiting + scouting + development) / 3.0 FROM coaches WHERE id = " + assistant);
  // The expected salary is worked out through asking_salary rather than written down, so it
  // follows a change of the pay scale. The mean is divided by 3.0 because SQLite truncates a
  // division of integers: a sum of 122 gives 40.67, not 40.
  EXPECT_EQ(rows_text(s.db(), "SELECT program_id, salary FROM coaches WHERE id = " + assistant),
            fmt::format("{}|{}", program, asking_salary(std::stod(mean))));
}

// RAISE(ABORT) undoes just the statement that fired the trigger and leaves an open transaction
// open. The writes made before it go away only if the command rolls them back itself, and the
// snapshot checks that.
TEST_F(NewSave, AFaultBetweenTwoWritesLeavesNeither) {
  // The trigger names the write that is to fail. The new split comes to 600,000 against the
  // 500,000 already booked, so the reserves have to change and the update of programs is reached.
  struct Case {
    std::string_view trigger, command, args;
  } cases[] = {
      // The project, the reserves and the booster wish are written before the budget line fails.
      {"BEFORE UPDATE ON budgets", "start_project", R"({"facility":"locker_room"})"},
      {"BEFORE UPDATE ON boosters", "renovate", R"({"facility":"arena"})"},
      {"BEFORE UPDATE ON programs", "set_allocation", R"({"development":400000,"recruiting":200000})"},
  };
  // A wish for the arena makes its renovation write to the boosters; without that write the
  // trigger on them would not fire.
  exec(sql("UPDATE boosters SET wish = 'project:arena' WHERE program_id = {0}"));
  // Enough to pay for either project, since a refusal over the price would come before the first
  // write.
  exec(sql("UPDATE programs SET reserves = 10000000 WHERE id = {0}"));
  // An arena that stands gives renovate something to work on, and a locker room at level 0 leaves
  // a level to build. Otherwise the commands would be refused and no trigger would be reached.
  exec(sql("INSERT OR REPLACE INTO facilities (program_id, kind, level, opened_year) VALUES ({0}, 'arena', 2, 2000), "
           "({0}, 'locker_room', 0, {1})"));
  for (const Case& c : cases) {
    exec(fmt::format("CREATE TRIGGER fault {} BEGIN SELECT RAISE(ABORT, 'injected fault'); END", c.trigger));
    const std::string before = snapshot();
    // The text raised by the trigger proves that the fault ended the command and not an earlier
    // refusal, which would leave the snapshot equal too.
    EXPECT_EQ(s.err(c.command, std::string(c.args)), R"("database error: injected fault")") << c.command;
    EXPECT_EQ(snapshot(), before) << c.command;
    // The next round creates a trigger of the same name, which SQLite refuses while this one
    // exists.
    exec("DROP TRIGGER fault");
  }
  // The training pick: the rating is written before the training row fails.
  exec("UPDATE game SET phase = 'preseason'");
  exec("CREATE TRIGGER fault BEFORE INSERT ON training BEGIN SELECT RAISE(ABORT, 'injected fault'); END");
  const std::string before = snapshot();
  EXPECT_EQ(s.err("train", fmt::format(R"({{"playerId":{},"rating":0}})", a_player())), R"("database error: injected fault")");
  EXPECT_EQ(snapshot(), before);
}

// Calls the shared operation directly inside a transaction the test holds. A failing operation
// must take back its own writes and no more, and the outer transaction must stay usable for the
// next operation and the commit.
TEST_F(NewSave, TheSharedOperationsNestInAnOuterTransaction) {
  // The wish names the practice facility, so that project writes to the boosters and meets the
  // trigger, while the locker room's project goes through with the same trigger in place.
  exec(sql("UPDATE boosters SET wish = 'project:practice' WHERE program_id = {0}"));
  // The trigger fires per updated row, so with no booster the first project would succeed and the
  // test would show nothing.
  ASSERT_NE(scalar_text(s.db(), sql("SELECT COUNT(*) FROM boosters WHERE program_id = {0}")), "0");
  exec(sql("INSERT OR REPLACE INTO facilities (program_id, kind, level, opened_year) VALUES ({0}, 'practice', 0, {1}), "
           "({0}, 'locker_room', 0, {1})"));
  exec("CREATE TRIGGER fault BEFORE UPDATE ON boosters BEGIN SELECT RAISE(ABORT, 'injected fault'); END");
  db::Connection& c = s.db();
  const std::string reserves = scalar_text(c, sql("SELECT reserves FROM programs WHERE id = {0}"));
  {
    auto tx = db::Transaction::begin(c);
    ASSERT_TRUE(tx);
    // The first project fails at its last write and leaves nothing; the second goes through.
    auto failed = start_facility_project(c, program, year, FacilityKind::Practice, false);
    ASSERT_FALSE(failed);
    EXPECT_EQ(format_app_error(failed.error()), "database error: injected fault");
    // A plain ROLLBACK in the failed operation would have ended the outer transaction as well.
    EXPECT_TRUE(c.in_transaction());
    ASSERT_TRUE(start_facility_project(c, program, year, FacilityKind::LockerRoom, false));
    ASSERT_TRUE(tx->commit());
  }
  // A single row is expected: a second one, for the practice facility, would mean that the failed
  // project left something behind.
  EXPECT_EQ(rows_text(c, sql("SELECT kind, cost, ready_year - started_year FROM projects WHERE program_id = {0}")),
            "locker_room|600000|1");
  const std::int64_t cost = 600'000;
  // The cost has left the reserves once, 1,000,000 down to 400,000, and stands once in the year's
  // books. The failed project has charged neither.
  EXPECT_EQ(scalar_text(c, sql("SELECT reserves FROM programs WHERE id = {0}")), std::to_string(std::stoll(reserves) - cost));
  EXPECT_EQ(scalar_text(c, sql("SELECT projects FROM budgets WHERE program_id = {0}")), std::to_string(cost));
}

// Uses up the picks one coach at a time, then shows that the limit follows both the roster and the
// staff as they change.
TEST_F(NewSave, TrainingPicksFollowTheStaffAndTheRoster) {
  exec("UPDATE game SET phase = 'preseason'");
  // Every coach at development 0 gives one pick.
  exec(sql("UPDATE coaches SET development = 0 WHERE program_id = {0}"));
  const std::int64_t coaches = std::stoll(scalar_text(s.db(), sql("SELECT COUNT(*) FROM coaches WHERE program_id = {0}")));
  const std::string players = rows_text(s.db(), sql("SELECT id FROM players WHERE program_id = {0} AND status = 'rostered' ORDER BY id"));
  std::vector<std::int64_t> ids;
  for (const std::string& line : testing::lines_of(players)) ids.push_back(std::stoll(line));
  // The loop trains one player per coach, and the last of the list must still be untrained
  // afterwards: with three coaches it uses ids[0] to ids[2], and ids.back() is at least ids[3].
  ASSERT_GE(static_cast<std::int64_t>(ids.size()), coaches + 1);

  auto game = load_game_row(s.db());
  ASSERT_TRUE(game);
  auto factors = load_growth_factors(s.db(), program, 20, game->year);
  ASSERT_TRUE(factors);
  for (std::int64_t i = 0; i < coaches; ++i) {
    // Each pick goes to another player and the next rating, wrapping after 14, so the fifteenth
    // would be rating 0 again.
    const std::size_t index = static_cast<std::size_t>(i % 14);
    const std::int64_t id = ids[static_cast<std::size_t>(i)];
    const std::string column(kRatingNames[index]);
    const std::int32_t before = std::stoi(scalar_text(s.db(), fmt::format("SELECT {} FROM players WHERE id = {}", column, id)));
    const Grade potential = *parse_grade(scalar_text(s.db(), fmt::format("SELECT potential FROM players WHERE id = {}", id)));
    // The roll depends on the seed, the year, the player and the rating, so the result can be
    // worked out before the command runs. The rating picks which of the two facility factors
    // applies.
    const std::int32_t after = trained_rating(
        before, training_growth(training_roll(static_cast<std::uint64_t>(game->seed), year, id, index), potential,
                                factors->multiplier, served_by_performance(index) ? factors->performance : factors->practice));
    const std::string gain = s.ok("train", fmt::format(R"({{"playerId":{},"rating":{}}})", id, index));
    // The answer is in rating points, each rating converted before the subtraction, while the
    // players table holds the unconverted rating.
    EXPECT_EQ(gain, std::to_string(rating_points(after) - rating_points(before)));
    EXPECT_EQ(scalar_text(s.db(), fmt::format("SELECT {} FROM players WHERE id = {}", column, id)), std::to_string(after));
    EXPECT_EQ(rows_text(s.db(), fmt::format("SELECT rating, gain FROM training WHERE player_id = {}", id)),
              fmt::format("{}|{}", kTrainingLabels[index], gain));
  }
  const std::string next = fmt::format(R"({{"playerId":{},"rating":3}})", ids.back());
  EXPECT_EQ(s.err("train", next), R"("no training picks left")");
  // rfind from position 0 tests for a prefix: the counts are checked and the rest of the answer is
  // left open.
  EXPECT_EQ(s.ok("training").rfind(fmt::format(R"({{"used":{},"max":{},)", coaches, coaches), 0), 0u);
  // A trained player who leaves no longer uses a pick; a new assistant adds one.
  exec(fmt::format("UPDATE players SET program_id = NULL, status = 'departed' WHERE id = {}", ids[0]));
  // The same arguments that were refused above. The departed player's training row is still
  // stored, so the count has to look at who is on the roster.
  s.ok("train", next);
  exec(sql("INSERT INTO coaches (program_id, first_name, last_name, role, recruiting, development) VALUES ({0}, 'N', 'N', 'assistant', 1, 0)"));
  s.ok("train", fmt::format(R"({{"playerId":{},"rating":4}})", ids.back()));
  // The new assistant, also at development 0, was worth exactly one pick.
  EXPECT_EQ(s.err("train", fmt::format(R"({{"playerId":{},"rating":5}})", ids.back())), R"("no training picks left")");
}

}  // namespace
}  // namespace quill::app
