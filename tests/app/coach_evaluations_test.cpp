// The head-coach evaluations of a season on small leagues with chosen season rows: the
// security bounds, firing only under its three conditions, skill points only for the user's
// coach, fired AI coaches freed as assistants, retired coaches retired; the user's offers
// (with the firing taken back when no job is open) and conference invitations; and the
// coach-of-the-year finalists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include <fmt/core.h>

#include "app/advance/job_offers.hpp"
#include "app/advance/steps.hpp"
#include "app/tables/game.hpp"
#include "tests/app/db_fixtures.hpp"
#include "tests/app/season_fixture.hpp"

namespace quill::app {
namespace {

using testing_db::exec_ok;
using testing_db::memory_save;
using testing_db::rows_text;
using testing_db::scalar_text;

// A step run on a save as the advance runs it, with the game row read once before.
struct StepRun {
  OpenSave save;
  GameRow game;
  explicit StepRun(std::string_view sql) : save{"x", {}, {}, {}, memory_save(sql)} {
    auto g = load_game_row(save.connection);
    EXPECT_TRUE(g) << format_app_error(g.error());
    if (g) game = *g;
  }
  db::Connection& db() { return save.connection; }
  void run(steps::StepResult (*step)(AdvanceRun&)) {
    SaveCall call{save, save.connection, game};
    AdvanceRun r{call, {}, {}};
    auto out = step(r);
    ASSERT_TRUE(out) << format_app_error(out.error());
  }
};

constexpr std::string_view kGame =
    "INSERT INTO game (id, name, seed, created_at, year, phase, user_program_id) "
    "VALUES (1, 'League', 42, 't', 2027, 'postseason', 1);";

// Programs 1..n of prestige `prestige` in conference 1, each with head coach 10 + id hired in
// `hired`, and a 2027 season row with no NET rank and no finish (a score of 15).
std::string league(int n, int prestige, int hired) {
  std::string sql = testing::conference_sql(1) + testing::conference_sql(2);
  for (int i = 1; i <= n; ++i) {
    sql += testing::program_sql(i, 1, prestige);
    sql += fmt::format(
        "INSERT INTO coaches (id, program_id, first_name, last_name, role, recruiting, hired_year, hire_prestige, debut) "
        "VALUES ({0}, {1}, 'C{0}', 'L{0}', 'head', 50, {2}, {3}, {2});"
        "INSERT INTO seasons (program_id, year, w, l, conf_w, conf_l, conf_rank, net_rank, finish, prestige_before, "
        "prestige_after, conference_id) VALUES ({1}, 2027, 10, 10, 5, 5, 2, NULL, 'none', {3}, {3}, 1);",
        10 + i, i, hired, prestige);
  }
  return sql + std::string(kGame);
}

std::string season_prestige(int program, int prestige) {
  return fmt::format("UPDATE seasons SET prestige_before = {1} WHERE program_id = {0};"
                     "UPDATE coaches SET hire_prestige = {1} WHERE program_id = {0};",
                     program, prestige);
}

TEST(CoachEvaluations, FiringOnlyUnderItsThreeConditions) {
  // Score 15 against an expectation of 50 (security 15) or 51 (security 14).
  std::string sql = league(6, 50, 2020);
  sql += season_prestige(1, 51);  // the user's coach: security 14 in his eighth season
  sql += season_prestige(2, 51);  // an AI coach likewise: fired
  sql += season_prestige(3, 51) + "UPDATE coaches SET hired_year = 2026, debut = 2026 WHERE id = 13;";  // 2nd season
  // 4 keeps security 15; 5 is an original coach a century in, who retires for sure.
  sql += "UPDATE coaches SET original = 1, debut = 1900 WHERE id = 15;";
  sql += "DELETE FROM seasons WHERE program_id = 6;";  // no season row: not evaluated
  StepRun s(sql);
  s.run(steps::evaluate_head_coaches);
  EXPECT_EQ(rows_text(s.db(), "SELECT coach_id, program_id, security, seasons, outcome, points, recruiting "
                              "FROM evaluations ORDER BY coach_id"),
            "11|1|14|8|fired|0|NULL\n"
            "12|2|14|8|fired|0|NULL\n"
            "13|3|14|2|kept|0|NULL\n"
            "14|4|15|8|kept|0|NULL\n"
            "15|5|15|8|retired|0|NULL");
  // The fired AI coach is a free assistant, the retired one gone; the user's row is untouched.
  EXPECT_EQ(rows_text(s.db(), "SELECT id, IFNULL(program_id, '-'), role, IFNULL(hired_year, '-'), "
                              "IFNULL(hire_prestige, '-'), retired FROM coaches ORDER BY id"),
            "11|1|head|2020|51|0\n"
            "12|-|assistant|-|-|0\n"
            "13|3|head|2026|51|0\n"
            "14|4|head|2020|50|0\n"
            "15|-|head|2020|50|1\n"
            "16|6|head|2020|50|0");
  // A fired user coach is offered the vacant jobs (none of prestige <= 15 + 5: the three least
  // prestigious, least first); no invitation.
  EXPECT_EQ(rows_text(s.db(), "SELECT year, program_id, status FROM job_offers ORDER BY program_id"),
            "2027|2|open\n2027|5|open");
  EXPECT_EQ(scalar_text(s.db(), "SELECT COUNT(*) FROM conference_invites"), "0");
}

TEST(CoachEvaluations, TheUsersCoachIsFiredOnlyWhenTheRuleIsOn) {
  std::string sql = league(3, 50, 2020) + season_prestige(1, 51) + season_prestige(2, 51);
  sql += R"(UPDATE game SET rules = '{"coach_firing":false}';)";
  StepRun s(sql);
  s.run(steps::evaluate_head_coaches);
  EXPECT_EQ(rows_text(s.db(), "SELECT coach_id, security, outcome FROM evaluations ORDER BY coach_id"),
            "11|14|kept\n12|14|fired\n13|15|kept");
  // Not fired: offers only up to his threshold of 20, and program 2 has prestige 50.
  EXPECT_EQ(scalar_text(s.db(), "SELECT COUNT(*) FROM job_offers"), "0");
}

TEST(CoachEvaluations, AFiringWithNoVacancyIsTakenBack) {
  std::string sql = league(3, 50, 2020) + season_prestige(1, 51);
  // The user won his conference; conference 2 (4 and 5, coached, not evaluated) is stronger.
  sql += "UPDATE seasons SET conf_rank = 1 WHERE program_id = 1; UPDATE programs SET prestige = 70 WHERE id = 1;";
  sql += testing::program_sql(4, 2, 60) + testing::program_sql(5, 2, 65);
  sql += "INSERT INTO coaches (id, program_id, first_name, last_name, role, recruiting) "
         "VALUES (14, 4, 'A', 'B', 'head', 50), (15, 5, 'C', 'D', 'head', 50);";
  StepRun s(sql);
  s.run(steps::evaluate_head_coaches);
  EXPECT_EQ(rows_text(s.db(), "SELECT coach_id, outcome FROM evaluations ORDER BY coach_id"),
            "11|kept\n12|kept\n13|kept");
  EXPECT_EQ(scalar_text(s.db(), "SELECT COUNT(*) FROM job_offers"), "0");
  // Kept after all, his program is invited as any other champion (the fee from conference 1's
  // mean prestige of 56.67: 3,174,802 dollars, in 5,000s).
  EXPECT_EQ(rows_text(s.db(), "SELECT program_id, conference_id, from_conference_id, swap_id, exit_fee "
                              "FROM conference_invites"),
            "1|2|1|4|3175000");
}

TEST(CoachEvaluations, SecurityBoundsTitlesAndSkillPointsForTheUserOnly) {
  std::string sql = league(4, 50, 2020);
  // Programs 1 (the user) and 2 won the title with the best NET: score 99, grade 49.
  sql += "UPDATE seasons SET net_rank = 1, finish = 'champion' WHERE program_id IN (1, 2);";
  // Program 4 won titles in 2022 (too long ago), 2023 (before its coach came in 2024) and 2024.
  for (int y : {2022, 2023, 2024}) {
    sql += fmt::format("INSERT INTO seasons (program_id, year, w, l, conf_w, conf_l, conf_rank, finish, "
                       "prestige_before, prestige_after) VALUES (4, {}, 1, 0, 1, 0, 1, 'champion', 50, 50);",
                       y);
  }
  sql += "UPDATE coaches SET hired_year = 2024 WHERE id = 14;";
  // Program 3's coach has three disastrous earlier grades there: security at the floor 0.
  for (int y : {2024, 2025, 2026}) {
    sql += fmt::format("INSERT INTO evaluations (coach_id, year, program_id, expectation, score, grade, security, "
                       "seasons, outcome) VALUES (13, {}, 3, 90, 15, -75, 0, 1, 'kept');",
                       y);
  }
  // A grade elsewhere does not count at program 4.
  sql += "INSERT INTO evaluations (coach_id, year, program_id, expectation, score, grade, security, seasons, outcome) "
         "VALUES (14, 2026, 3, 50, 15, -75, 0, 1, 'kept');";
  sql += "UPDATE coaches SET points = 3;";
  StepRun s(sql);
  s.run(steps::evaluate_head_coaches);
  EXPECT_EQ(rows_text(s.db(), "SELECT coach_id, score, expectation, grade, security, outcome, points "
                              "FROM evaluations WHERE year = 2027 ORDER BY coach_id"),
            "11|99.0|50.0|49.0|100|kept|15\n"
            "12|99.0|50.0|49.0|100|kept|0\n"
            "13|15.0|50.0|-35.0|0|fired|0\n"
            "14|15.0|50.0|-35.0|25|kept|0");
  EXPECT_EQ(rows_text(s.db(), "SELECT id, points FROM coaches ORDER BY id"), "11|18\n12|3\n13|3\n14|3");
}

TEST(CoachEvaluations, TheClassIsJudgedOnceTheCoachHasRecruitedOne) {
  std::string sql = league(3, 50, 2020);
  sql += "UPDATE coaches SET hired_year = 2027 WHERE id = 13;";
  sql += season_prestige(2, 60);  // the highest prestige: expected to sign the best class
  // Program 1 signed the only ranked recruit of 2026: class rank 1, expected rank 2.
  sql += testing::player_sql(900, 1, 0, 500, 78, "recruit") +
         "UPDATE players SET national_rank = 1 WHERE id = 900;"
         "INSERT INTO commitments (recruit_id, program_id, year, wave) VALUES (900, 1, 2026, 1);";
  StepRun s(sql);
  s.run(steps::evaluate_head_coaches);
  EXPECT_EQ(rows_text(s.db(), "SELECT coach_id, class_rank, expected_class_rank, recruiting, grade FROM evaluations "
                              "ORDER BY coach_id"),
            "11|1|2|4.0|-31.0\n"
            "12|2|1|-4.0|-49.0\n"
            "13|NULL|NULL|NULL|-35.0");
}

TEST(CoachEvaluations, RetirementDrawsDependOnlyOnSeedYearAndCoach) {
  // Forty AI coaches with a one-in-five chance: the same ones retire whichever are evaluated.
  std::string sql = league(40, 50, 2020) + "UPDATE coaches SET debut = 1998;";  // 0.01 x 20 + 0.01 = 0.21
  StepRun all(sql);
  all.run(steps::evaluate_head_coaches);
  const std::string retired_all =
      rows_text(all.db(), "SELECT coach_id FROM evaluations WHERE outcome = 'retired' AND coach_id > 30");
  StepRun some(sql + "DELETE FROM seasons WHERE program_id <= 20;");
  some.run(steps::evaluate_head_coaches);
  EXPECT_EQ(rows_text(some.db(), "SELECT coach_id FROM evaluations WHERE outcome = 'retired' AND coach_id > 30"),
            retired_all);
  const auto n = std::stoi(scalar_text(all.db(), "SELECT COUNT(*) FROM evaluations WHERE outcome = 'retired'"));
  EXPECT_GT(n, 2);
  EXPECT_LT(n, 20);
  // The user's coach never draws.
  EXPECT_EQ(scalar_text(all.db(), "SELECT outcome FROM evaluations WHERE coach_id = 11"), "kept");
}

// Vacancies A (prestige 70), B (50), C (50), D (30) and the user's program 5, whose coach has
// one evaluation with the score given.
std::string offers_league(double score) {
  std::string sql = testing::conference_sql(1);
  const int prestige[] = {70, 50, 50, 30, 60};
  for (int i = 1; i <= 5; ++i) sql += testing::program_sql(i, 1, prestige[i - 1]);
  sql += fmt::format(
      "INSERT INTO coaches (id, program_id, first_name, last_name, role, recruiting) VALUES (9, 5, 'U', 'C', 'head', 50);"
      "INSERT INTO evaluations (coach_id, year, program_id, expectation, score, grade, security, seasons, outcome) "
      "VALUES (9, 2027, 5, 50, {}, 0, 50, 1, 'kept');"
      "INSERT INTO game (id, name, seed, created_at, year, phase, user_program_id) "
      "VALUES (1, 'League', 42, 't', 2027, 'postseason', 5);",
      score);
  return sql;
}

TEST(JobOffers, TheOffersTable) {
  // A (70), B (50), C (50, a higher id than B), D (30); thresholds are the score plus 5.
  const Vacancy vacancies[] = {{1, 70}, {2, 50}, {3, 50}, {4, 30}};
  struct Case {
    double score;
    bool fired;
    const char* offers;
  } cases[] = {
      {20, true, "4,3,2"},   // nothing qualifies: the three least prestigious, least first
      {47, true, "2,3,4"},   // B, C, D by prestige, equal prestige by id
      {47, false, "2,3,4"},
      {20, false, ""},       // not fired and nothing qualifies: no offer
      {65, false, "1,2,3,4"},
  };
  for (const Case& k : cases) {
    std::string offered;
    for (const Vacancy& v : choose_job_offers(vacancies, k.score + 5.0, k.fired)) {
      offered += (offered.empty() ? "" : ",") + std::to_string(v.program_id);
    }
    EXPECT_EQ(offered, k.offers) << k.score << (k.fired ? " fired" : "");
    // Written for the year as open offers.
    StepRun s(offers_league(k.score));
    ASSERT_TRUE(make_job_offers(s.db(), s.game, 5, k.fired));
    const std::string stored = scalar_text(s.db(), "SELECT COUNT(*) FROM job_offers WHERE year = 2027 AND status = 'open'");
    EXPECT_EQ(stored, std::to_string(std::count(k.offers, k.offers + std::strlen(k.offers), ',') + (*k.offers ? 1 : 0)));
  }
  // The weighted score: 5, 4, 3, 2, 1 over the five latest, newest first.
  StepRun s(offers_league(20));
  exec_ok(s.db(), "INSERT INTO evaluations (coach_id, year, program_id, expectation, score, grade, security, seasons, "
                  "outcome) VALUES (9, 2026, 5, 50, 56, 0, 50, 1, 'kept');");  // (5 x 20 + 4 x 56) / 9 = 36
  ASSERT_TRUE(make_job_offers(s.db(), s.game, 5, false));
  EXPECT_EQ(scalar_text(s.db(), "SELECT GROUP_CONCAT(program_id) FROM job_offers"), "4");
  // A program without a head coach gets no offer.
  StepRun none(offers_league(99));
  ASSERT_TRUE(make_job_offers(none.db(), none.game, 1, true));
  EXPECT_EQ(scalar_text(none.db(), "SELECT COUNT(*) FROM job_offers"), "0");
}

// The user's program 1 (prestige 80) in a weak conference 1; conference 2 stronger.
std::string invite_league() {
  std::string sql = testing::conference_sql(1) + testing::conference_sql(2);
  sql += testing::program_sql(1, 1, 80) + testing::program_sql(2, 1, 20) + testing::program_sql(3, 1, 20);
  sql += testing::program_sql(4, 2, 60) + testing::program_sql(5, 2, 70) + testing::program_sql(6, 2, 65);
  sql += "INSERT INTO seasons (program_id, year, w, l, conf_w, conf_l, conf_rank, finish, prestige_before, "
         "prestige_after, conference_id) VALUES (1, 2027, 20, 5, 10, 0, 1, 'none', 80, 80, 1);";
  return sql + std::string(kGame);
}

TEST(ConferenceInvites, ChampionsAreInvitedWithOneFee) {
  StepRun s(invite_league());
  ASSERT_TRUE(make_conference_invites(s.db(), s.game, 1));
  // Mean prestige 40: base budget 1,000,000, a fee of 1,000,000.
  EXPECT_EQ(rows_text(s.db(), "SELECT year, program_id, conference_id, from_conference_id, swap_id, exit_fee, status "
                              "FROM conference_invites"),
            "2027|1|2|1|4|1000000|open");
}

TEST(ConferenceInvites, NoInvitationsWithoutATitleAfterAMoveOrUnderTheRules) {
  const char* blocks[] = {
      "UPDATE seasons SET conf_rank = 2;",
      R"(UPDATE game SET rules = '{"conference_invites":false}';)",
      R"(UPDATE game SET rules = '{"promotion":1}';)",
      // moved after the 2024 season: three seasons ago
      "INSERT INTO seasons (program_id, year, w, l, conf_w, conf_l, conf_rank, finish, prestige_before, prestige_after, "
      "conference_id) VALUES (1, 2024, 1, 1, 1, 1, 1, 'none', 80, 80, 2), (1, 2025, 1, 1, 1, 1, 1, 'none', 80, 80, 1);",
      // this season's row names another conference than its present one
      "UPDATE seasons SET conference_id = 2;",
  };
  for (const char* block : blocks) {
    StepRun s(invite_league() + block);
    ASSERT_TRUE(make_conference_invites(s.db(), s.game, 1));
    EXPECT_EQ(scalar_text(s.db(), "SELECT COUNT(*) FROM conference_invites"), "0") << block;
  }
  // Five seasons after the move it can be invited again.
  StepRun later(invite_league() +
                "INSERT INTO seasons (program_id, year, w, l, conf_w, conf_l, conf_rank, finish, prestige_before, "
                "prestige_after, conference_id) VALUES (1, 2022, 1, 1, 1, 1, 1, 'none', 80, 80, 2), "
                "(1, 2023, 1, 1, 1, 1, 1, 'none', 80, 80, 1);");
  ASSERT_TRUE(make_conference_invites(later.db(), later.game, 1));
  EXPECT_EQ(scalar_text(later.db(), "SELECT COUNT(*) FROM conference_invites"), "1");
}

// Evaluations of 2027 with the margins and scores given; programs 1-4 in conference 1, 5-8 in 2.
std::string awards_league() {
  std::string sql = testing::conference_sql(1) + testing::conference_sql(2);
  // program, margin, score
  const int rows[][3] = {{1, 10, 60}, {2, 10, 70}, {3, 12, 50}, {4, -5, 40},
                         {5, 30, 90}, {6, 1, 50},  {7, 10, 70}, {8, 50, 99}};
  for (const auto& r : rows) {
    const int conf = r[0] <= 4 ? 1 : 2;
    sql += testing::program_sql(r[0], conf, 50);
    sql += fmt::format(
        "INSERT INTO coaches (id, program_id, first_name, last_name, role, recruiting) VALUES ({0}, {1}, 'A', 'B', "
        "'head', 50);"
        "INSERT INTO evaluations (coach_id, year, program_id, expectation, score, grade, security, seasons, outcome) "
        "VALUES ({0}, 2027, {1}, {3}, {2}, 0, 50, 1, 'kept');"
        "INSERT INTO seasons (program_id, year, w, l, conf_w, conf_l, conf_rank, finish, prestige_before, "
        "prestige_after, conference_id) VALUES ({1}, 2027, {4}, 0, 0, 0, 1, 'none', 50, 50, {5});",
        20 + r[0], r[0], r[2], r[2] - r[1], r[0] == 8 ? 0 : 10, conf);
  }
  sql += "INSERT INTO coach_awards (year, conference_id, rank, coach_id, program_id) VALUES (2027, NULL, 9, 21, 1);";
  return sql + std::string(kGame);
}

TEST(CoachAwards, NationalFiveThenThreePerConference) {
  StepRun s(awards_league());
  s.run(steps::choose_coach_awards);
  // Program 8 played no game; equal margins of 10 by the higher score, then the lower coach.
  EXPECT_EQ(rows_text(s.db(), "SELECT IFNULL(conference_id, '-'), rank, coach_id, program_id FROM coach_awards "
                              "ORDER BY rowid"),
            "-|1|25|5\n-|2|23|3\n-|3|22|2\n-|4|27|7\n-|5|21|1\n"
            "1|1|23|3\n1|2|22|2\n1|3|21|1\n"
            "2|1|25|5\n2|2|27|7\n2|3|26|6");
  // No evaluation in the year: the old rows go and nothing comes.
  exec_ok(s.db(), "DELETE FROM evaluations");
  s.run(steps::choose_coach_awards);
  EXPECT_EQ(scalar_text(s.db(), "SELECT COUNT(*) FROM coach_awards"), "0");
}

}  // namespace
}  // namespace quill::app
