// The coaches' off-season on a real new save: evaluations with chosen season rows, the
// carousel and the staff moves. Afterwards every program has one head coach, nothing of the
// year's market is open, the new coaches carry their first season and a salary by the formula,
// the user's staff is as it was, and no AI program losing money has hired.
#include <gtest/gtest.h>

#include <string>

#include <fmt/core.h>

#include "app/advance/steps.hpp"
#include "app/tables/game.hpp"
#include "engine/league/evaluation.hpp"
#include "engine/league/staff.hpp"
#include "tests/app/new_save_fixture.hpp"

namespace quill::app {
namespace {

using testing::ProgramSaveTest;
using testing_db::rows_text;

struct CoachMarket : ProgramSaveTest {
  void run(steps::StepResult (*step)(AdvanceRun&)) {
    auto game = load_game_row(s.db());
    ASSERT_TRUE(game) << format_app_error(game.error());
    OpenSave& save = *s.app().session.save;
    SaveCall call{save, save.connection, *game};
    AdvanceRun r{call, {}, {}};
    auto out = step(r);
    ASSERT_TRUE(out) << format_app_error(out.error());
  }
};

TEST_F(CoachMarket, AfterTheOffSeasonEveryProgramHasOneHeadCoach) {
  // Every program closed the season ranked by id with no finish; every third AI coach has
  // three disastrous earlier grades and is fired, every fifth is an original coach a century
  // in and retires.
  exec(sql("INSERT INTO seasons (program_id, year, w, l, conf_w, conf_l, conf_rank, net_rank, finish, "
           "prestige_before, prestige_after, conference_id) SELECT id, {1}, 10, 10, 5, 5, 2, id, 'none', prestige, "
           "prestige, conference_id FROM programs;"
           "UPDATE coaches SET hired_year = {1} - 6 WHERE role = 'head';"
           "INSERT INTO evaluations (coach_id, year, program_id, expectation, score, grade, security, seasons, outcome) "
           "SELECT c.id, y.y, c.program_id, 90, 15, -75, 0, 1, 'kept' FROM coaches c, "
           "(SELECT {1} - 1 AS y UNION SELECT {1} - 2 UNION SELECT {1} - 3) y "
           "WHERE c.role = 'head' AND c.program_id % 3 = 0 AND c.program_id != {0};"
           "UPDATE coaches SET original = 1, debut = {1} - 100 WHERE role = 'head' AND program_id % 5 = 0 "
           "AND program_id % 3 != 0 AND program_id != {0};"));
  run(steps::evaluate_head_coaches);
  run(steps::choose_coach_awards);
  EXPECT_NE(value("SELECT COUNT(*) FROM evaluations WHERE year = {1} AND outcome = 'fired'"), "0");
  EXPECT_NE(value("SELECT COUNT(*) FROM evaluations WHERE year = {1} AND outcome = 'retired'"), "0");
  // Retirement is a draw, so how many go depends on the save's seed; every one that went has
  // left his program and retired.
  EXPECT_EQ(value("SELECT COUNT(*) FROM evaluations e JOIN coaches c ON c.id = e.coach_id WHERE e.year = {1} "
                  "AND e.outcome = 'retired' AND (c.program_id IS NOT NULL OR c.retired != 1)"),
            "0");
  run(steps::run_coaching_carousel);
  const std::string user_staff_sql = sql("SELECT * FROM coaches WHERE program_id = {0} ORDER BY id");
  const std::string user_staff = rows_text(s.db(), user_staff_sql);

  // One head coach per program; nothing of the year left open.
  EXPECT_EQ(value("SELECT COUNT(*) FROM programs p WHERE (SELECT COUNT(*) FROM coaches c "
                  "WHERE c.program_id = p.id AND c.role = 'head') != 1"),
            "0");
  EXPECT_EQ(value("SELECT COUNT(*) FROM job_offers WHERE year = {1} AND status = 'open'"), "0");
  EXPECT_EQ(value("SELECT COUNT(*) FROM conference_invites WHERE year = {1} AND status = 'open'"), "0");
  // The new head coaches: first season next year, hired at today's prestige, paid by formula.
  auto st = s.db().prepare(sql("SELECT c.recruiting, c.scouting, c.development, c.salary, c.hired_year, c.debut, "
                               "c.hire_prestige, p.prestige FROM coaches c JOIN programs p ON p.id = c.program_id "
                               "WHERE c.role = 'head' AND c.hired_year = {1} + 1"));
  ASSERT_TRUE(st);
  int hired = 0;
  while (*st->step()) {
    ++hired;
    const double mean = static_cast<double>(st->column_int64(0) + st->column_int64(1) + st->column_int64(2)) / 3.0;
    EXPECT_EQ(st->column_int64(3), head_coach_salary(mean));
    EXPECT_EQ(st->column_int64(5), year + 1);
    EXPECT_EQ(st->column_int64(6), st->column_int64(7));
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(st->column_int64(i), 1);
      EXPECT_LE(st->column_int64(i), 99);
    }
  }
  EXPECT_EQ(std::to_string(hired),
            value("SELECT COUNT(*) FROM evaluations WHERE year = {1} AND outcome IN ('fired', 'retired') "
                  "AND program_id != {0}"));

  // Books of the year for the staff moves: even programs lose money, odd ones have plenty.
  exec(sql("INSERT INTO budgets (program_id, year, conference, tickets, postseason, boosters, donors, camps, "
           "university, salaries, scholarships, upkeep, travel) SELECT id, {1}, 0, "
           "CASE WHEN id % 2 = 0 THEN 0 ELSE 3000000 END, 0, 0, 0, 0, 0, 100000, 0, 0, 0 FROM programs;"));
  const std::string losing_staff_sql =
      sql("SELECT id FROM coaches WHERE program_id % 2 = 0 AND program_id != {0} AND role = 'assistant' ORDER BY id");
  const std::string before_losing = rows_text(s.db(), losing_staff_sql);
  run(steps::run_staff_moves);
  // The user's staff is untouched.
  EXPECT_EQ(rows_text(s.db(), user_staff_sql), user_staff);
  // No program losing money gained an assistant, and none keeps more than three.
  const std::string after_losing = rows_text(s.db(), losing_staff_sql);
  for (std::size_t at = 0, next; at < after_losing.size(); at = next + 1) {
    next = after_losing.find('\n', at);
    if (next == std::string::npos) next = after_losing.size();
    const std::string id = after_losing.substr(at, next - at);
    EXPECT_NE(("\n" + before_losing + "\n").find("\n" + id + "\n"), std::string::npos) << "hired by a loser: " << id;
  }
  EXPECT_EQ(value("SELECT COUNT(*) FROM programs p WHERE p.id % 2 = 0 AND p.id != {0} AND (SELECT COUNT(*) FROM "
                  "coaches c WHERE c.program_id = p.id AND c.role = 'assistant') > 3"),
            "0");
  // Rich programs hired at asking salaries; every head coach kept his program.
  EXPECT_EQ(value("SELECT COUNT(*) FROM programs p WHERE (SELECT COUNT(*) FROM coaches c "
                  "WHERE c.program_id = p.id AND c.role = 'head') != 1"),
            "0");
}

TEST(StaffMovesPlan, ReleasesHiresAndOneTrade) {
  // A frugal program losing money lets its dearest go down to three.
  const std::vector<StaffEntry> five = {{1, 50, 90000}, {2, 50, 50000}, {3, 50, 120000}, {4, 50, 50000}, {5, 50, 60000}};
  EXPECT_EQ(plan_staff_moves(-1, staff_plan(Persona::Frugal), five, {}).releases, (std::vector<std::int64_t>{3, 1}));
  EXPECT_TRUE(plan_staff_moves(-1, staff_plan(Persona::Frugal), std::span(five).first(3), {}).releases.empty());
  // A builder with a margin of 1,000,000 has 150,000 to hire two: the best it can afford, then
  // the best of what is left; a 160,000 star is out of reach.
  const std::vector<StaffEntry> market = {{10, 70, 160000}, {11, 60, 100000}, {12, 55, 60000}, {13, 50, 40000}};
  const std::vector<StaffEntry> two = {{1, 52, 60000}, {2, 40, 50000}};
  StaffMoves m = plan_staff_moves(1000000, staff_plan(Persona::Builder), two, market);
  // Then the trade: the weakest (40, paid 50,000) for the first free agent 8 better whose extra
  // pay the 10,000 left covers: 12 (55, asks 60,000).
  EXPECT_EQ(m.hires, (std::vector<StaffEntry>{{11, 60, 100000}, {13, 50, 40000}, {12, 55, 60000}}));
  EXPECT_EQ(m.releases, (std::vector<std::int64_t>{2}));
  // A full win_now staff only trades; a margin of 0 trades only for no more pay.
  const std::vector<StaffEntry> full = {{1, 60, 60000}, {2, 45, 60000}, {3, 60, 1}, {4, 60, 1}, {5, 60, 1}};
  m = plan_staff_moves(0, staff_plan(Persona::WinNow), full, std::vector<StaffEntry>{{20, 53, 61000}, {21, 53, 60000}});
  EXPECT_EQ(m.releases, (std::vector<std::int64_t>{2}));
  EXPECT_EQ(m.hires, (std::vector<StaffEntry>{{21, 53, 60000}}));
}

}  // namespace
}  // namespace quill::app
