// The coaching career on a small league at its Season Review (the golden fixture
// career_league): taking a job writes exactly its six changes in one transaction, a failure
// inside it leaves the save as it was and a failure after it keeps the move; a refused skill
// spend changes nothing.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/career/career_stops.hpp"
#include "app/career/carousel_view.hpp"
#include "app/career/invite_view.hpp"
#include "app/career/job_offers_view.hpp"
#include "app/tables/game.hpp"
#include "engine/league/evaluation.hpp"
#include "tests/app/save_fixture.hpp"

namespace quill::app {
namespace {

using testing_db::exec_ok;
using testing_db::rows_text;
using testing_db::scalar_text;

std::string career_league() {
  return testing::read_text(std::filesystem::path(QUILL_SOURCE_DIR) / "tests/golden/fixtures/career_league.sql");
}

// Everything taking a job may change.
constexpr std::array<std::string_view, 7> kMoveTables = {
    "SELECT id, program_id, hired_year, hire_prestige FROM coaches ORDER BY id",
    "SELECT user_program_id, phase, year FROM game",
    "SELECT program_id, slot, player_id FROM rotations ORDER BY program_id, slot",
    "SELECT program_id FROM plans ORDER BY program_id",
    "SELECT recruit_id FROM recruit_favorites ORDER BY recruit_id",
    "SELECT year, program_id, status FROM job_offers ORDER BY year, program_id",
    "SELECT year, program_id, conference_id, status FROM conference_invites ORDER BY year, program_id, conference_id",
};

struct CareerLeague : ::testing::Test {
  testing::SaveSession s;
  void SetUp() override { s.open(career_league()); }
  std::string snapshot() {
    std::string out;
    for (std::string_view q : kMoveTables) out += rows_text(s.db(), q) + "\n--\n";
    return out;
  }
};

TEST_F(CareerLeague, TakingAJobMovesTheCoachAndClearsBothPrograms) {
  const std::string state = s.ok("accept_offer", R"({"programId":3})");
  EXPECT_NE(state.find(R"("user_program_id":3)"), std::string::npos) << state;
  // The coach counts from next season, at the new program's prestige of now.
  EXPECT_EQ(rows_text(s.db(), "SELECT program_id, hired_year, hire_prestige FROM coaches WHERE id = 11"), "3|2031|70");
  EXPECT_EQ(scalar_text(s.db(), "SELECT user_program_id FROM game"), "3");
  // Neither program keeps a rotation or a plan; a third program keeps its own.
  EXPECT_EQ(rows_text(s.db(), "SELECT program_id FROM rotations"), "2");
  EXPECT_EQ(rows_text(s.db(), "SELECT program_id FROM plans"), "2");
  EXPECT_EQ(scalar_text(s.db(), "SELECT COUNT(*) FROM recruit_favorites"), "0");
  // This year's offers settled; earlier years' rows untouched, even an open one.
  EXPECT_EQ(rows_text(s.db(), "SELECT year, program_id, status FROM job_offers ORDER BY year, program_id"),
            "2028|3|declined\n2029|2|open\n2029|6|declined\n2030|3|accepted\n2030|4|declined\n2030|5|declined");
  // Every open invite of the year is declined, another program's too.
  EXPECT_EQ(scalar_text(s.db(), "SELECT GROUP_CONCAT(DISTINCT status) FROM conference_invites"), "declined");
  // The assistant stays with the old program.
  EXPECT_EQ(scalar_text(s.db(), "SELECT program_id FROM coaches WHERE id = 21"), "1");
  // The same offer, or another, is no longer open.
  EXPECT_EQ(s.err("accept_offer", R"({"programId":3})"), R"("that offer isn't open")");
  EXPECT_EQ(s.err("accept_offer", R"({"programId":4})"), R"("that offer isn't open")");
}

TEST_F(CareerLeague, RefusalsLeaveTheSaveAsItWas) {
  const std::string before = snapshot();
  struct Case {
    std::string_view setup;
    std::string_view args;
    std::string_view error;
  } cases[] = {
      {"UPDATE game SET phase = 'postseason'", R"({"programId":3})", R"("offers are taken during Season Review")"},
      {"UPDATE game SET user_program_id = NULL", R"({"programId":3})", R"("choose a program first")"},
      {"", R"({"programId":2})", R"("that offer isn't open")"},  // open, but of 2029
      {"UPDATE coaches SET role = 'assistant' WHERE id = 11", R"({"programId":3})",
       R"("save file is damaged: your program has no head coach")"},
  };
  int n = 0;
  for (const Case& c : cases) {
    s.open(career_league(), "refusal-" + std::to_string(++n));
    if (!c.setup.empty()) exec_ok(s.db(), c.setup);
    const std::string set_up = snapshot();
    EXPECT_EQ(s.err("accept_offer", std::string(c.args)), c.error) << c.setup;
    EXPECT_EQ(snapshot(), set_up) << c.setup;
  }
  s.open(career_league(), "refusal-last");
  EXPECT_EQ(snapshot(), before);
}

TEST_F(CareerLeague, AFailureInsideTheMoveRollsItAllBack) {
  const std::string before = snapshot();
  // The fifth of the writes fails: the four before it must not stay.
  exec_ok(s.db(), "CREATE TRIGGER no_clear BEFORE DELETE ON recruit_favorites BEGIN SELECT RAISE(ABORT, 'kept'); END");
  EXPECT_EQ(s.err("accept_offer", R"({"programId":3})"), R"("database error: kept")");
  EXPECT_EQ(snapshot(), before);
  EXPECT_NE(s.log().find("database error: kept"), std::string::npos);
}

TEST_F(CareerLeague, AFailureAfterTheCommitKeepsTheMove) {
  // The game state cannot be built once the move is in: the answer fails, the move stays.
  exec_ok(s.db(), "CREATE TRIGGER spoil AFTER UPDATE OF user_program_id ON game BEGIN UPDATE game SET naming = 'x'; END");
  const std::string error = s.err("accept_offer", R"({"programId":3})");
  EXPECT_EQ(error.rfind("\"save file is damaged: ", 0), 0u) << error;
  EXPECT_EQ(scalar_text(s.db(), "SELECT program_id FROM coaches WHERE id = 11"), "3");
  EXPECT_EQ(scalar_text(s.db(), "SELECT status FROM job_offers WHERE year = 2030 AND program_id = 3"), "accepted");
}

TEST_F(CareerLeague, ARefusedSpendChangesNothing) {
  const std::string_view coach = "SELECT recruiting, scouting, development, points FROM coaches WHERE id = 11";
  const std::string before = rows_text(s.db(), coach);
  for (std::string_view args : {R"({"recruiting":6,"scouting":0,"development":0})",
                                R"({"recruiting":0,"scouting":-1,"development":1})",
                                R"({"recruiting":2147483647,"scouting":2147483647,"development":2})",
                                R"({"recruiting":3,"scouting":0,"development":0})"}) {
    s.err("spend_coach_points", std::string(args));
    EXPECT_EQ(rows_text(s.db(), coach), before) << args;
  }
  EXPECT_EQ(s.ok("spend_coach_points", R"({"recruiting":2,"scouting":0,"development":3})"),
            R"({"recruiting":99,"scouting":49,"development":27,"points":0})");
  // With no head coach at his program there is no one to spend for.
  exec_ok(s.db(), "UPDATE coaches SET program_id = NULL WHERE id = 11");
  EXPECT_EQ(s.err("spend_coach_points", R"({"recruiting":0,"scouting":0,"development":0})"),
            R"("choose a program first")");
}

}  // namespace
}  // namespace quill::app

namespace quill::app {
namespace {

TEST(Reputation, WeightsTheNewestMost) {
  struct Case {
    std::vector<double> scores;
    double want;
  } cases[] = {
      {{}, 0.0},
      {{80.0}, 80.0},
      {{80.0, 60.0}, (5 * 80.0 + 4 * 60.0) / 9},                             // 71.11...
      {{90.0, 60.0, 30.0}, (5 * 90.0 + 4 * 60.0 + 3 * 30.0) / 12},             // divisor 12
      {{10.0, 20.0, 30.0, 40.0, 50.0, 99.0}, (50.0 + 80 + 90 + 80 + 50) / 15},  // the sixth is not counted
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(weighted_recent_score(c.scores), c.want) << c.scores.size();
  EXPECT_NEAR(weighted_recent_score(std::vector<double>{80.0, 60.0}), 71.11, 0.005);
}

}  // namespace
}  // namespace quill::app

namespace quill::app {
namespace {

struct SeasonReviewLists : CareerLeague {
  GameRow game() { return load_game_row(s.db()).value(); }
};

std::string offers_text(const std::vector<JobOfferView>& offers) {
  std::string out;
  for (const JobOfferView& o : offers) {
    out += std::to_string(o.program_id) + " " + o.conference + " " + std::to_string(o.prestige) + " " +
           std::to_string(o.team_ovr) + " " + std::to_string(o.w) + "-" + std::to_string(o.l) + " " +
           std::string(finish_name(o.finish)) + " " + std::string(stop_end_name(o.opened)) + " " + o.status + "\n";
  }
  return out;
}

TEST_F(SeasonReviewLists, OffersMostPrestigiousFirstWithHowEachJobCameOpen) {
  auto offers = load_job_offers(s.db(), game());
  ASSERT_TRUE(offers) << format_app_error(offers.error());
  // Cedar fired its coach; Dogwood's retired; Elm has neither an evaluation nor a season row.
  EXPECT_EQ(offers_text(*offers),
            "3 PLN 70 60 12-19 none fired open\n4 PLN 40 0 17-14 none retired open\n5 CST 40 0 0-0 none fired open\n");
}

TEST_F(SeasonReviewLists, InvitesPricedAgainstStaying) {
  auto view = build_invite_view(s.db(), game(), 1);
  ASSERT_TRUE(view) << format_app_error(view.error());
  EXPECT_TRUE(view->on);
  EXPECT_FALSE(view->next.has_value());
  EXPECT_TRUE(view->champion);
  EXPECT_EQ(view->from, "LAK");
  ASSERT_EQ(view->invites.size(), 2u);
  // The Coast (mean 60) before the Plains (mean 55).
  const InviteOption& coast = view->invites[0];
  const InviteOption& plains = view->invites[1];
  EXPECT_EQ(coast.conference_id, 3);
  EXPECT_EQ(coast.members, 2u);
  EXPECT_DOUBLE_EQ(coast.prestige, 60.0);
  EXPECT_EQ(coast.payout, 8000000);  // Fir 80 and Birch 60 once Elm takes Birch's place
  EXPECT_EQ(coast.current_payout, 2828000);
  EXPECT_EQ(plains.conference_id, 2);
  EXPECT_DOUBLE_EQ(plains.prestige, 55.0);
  EXPECT_EQ(plains.payout, 5657000);  // Cedar 70 and Birch 60
  EXPECT_EQ(plains.swap_school, "Dogwood");
  EXPECT_EQ(plains.current_travel, coast.current_travel);
  // 60,000 and 250 a mile: Dayton to Raleigh is 409 miles, to Omaha 635.
  EXPECT_EQ(coast.travel, 162266);
  EXPECT_EQ(plains.travel, 218729);
  EXPECT_EQ(coast.status, "open");

  // The rules' promotion format switches invitations off; the stored ones are still priced.
  exec_ok(s.db(), R"(UPDATE game SET rules = '{"promotion":1}')");
  auto off = build_invite_view(s.db(), game(), 1);
  ASSERT_TRUE(off);
  EXPECT_FALSE(off->on);
  EXPECT_EQ(off->invites.size(), 2u);
}

TEST_F(SeasonReviewLists, AnAcceptedInviteStillShowsTheConferenceLeft) {
  auto before = build_invite_view(s.db(), game(), 1);
  ASSERT_TRUE(before);
  s.ok("accept_invite", R"({"conferenceId":2})");
  auto after = build_invite_view(s.db(), game(), 1);
  ASSERT_TRUE(after) << format_app_error(after.error());
  EXPECT_EQ(after->next, std::optional<std::int64_t>(2035));  // moved this year: five seasons on
  EXPECT_EQ(after->from, "LAK");
  ASSERT_EQ(after->invites.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(after->invites[i].current_payout, before->invites[i].current_payout);
    EXPECT_EQ(after->invites[i].current_travel, before->invites[i].current_travel);
    EXPECT_EQ(after->invites[i].payout, before->invites[i].payout);
    EXPECT_EQ(after->invites[i].members, before->invites[i].members);
  }
  EXPECT_EQ(after->invites[0].status, "declined");
  EXPECT_EQ(after->invites[1].status, "accepted");
}

TEST_F(SeasonReviewLists, ACarouselOfTheYearsChanges) {
  const auto text = [](const std::vector<CarouselChange>& changes) {
    std::string out;
    for (const CarouselChange& ch : changes) {
      out += ch.school + " " + ch.coach + " " + std::to_string(ch.seasons) + " " +
             std::string(stop_end_name(ch.departure)) + (ch.yours ? " yours" : "") + "\n";
    }
    return out;
  };
  auto carousel = load_carousel(s.db(), game(), 11);
  ASSERT_TRUE(carousel);
  // Kept coaches are not listed, the user's own kept row neither while he stays.
  EXPECT_EQ(text(*carousel), "Cedar Cy Fired 2 fired\nDogwood Di Retired 16 retired\n");
  s.ok("accept_offer", R"({"programId":3})");
  carousel = load_carousel(s.db(), game(), 11);
  ASSERT_TRUE(carousel);
  EXPECT_EQ(text(*carousel), "Cedar Cy Fired 2 fired\nBirch Ann Coach 3 left yours\nDogwood Di Retired 16 retired\n");
  // Equal prestige goes by school.
  exec_ok(s.db(), "UPDATE programs SET prestige = 70 WHERE id IN (1, 4)");
  carousel = load_carousel(s.db(), game(), 11);
  ASSERT_TRUE(carousel);
  EXPECT_EQ(text(*carousel), "Birch Ann Coach 3 left yours\nCedar Cy Fired 2 fired\nDogwood Di Retired 16 retired\n");
}

TEST_F(SeasonReviewLists, InvitedAgainFiveSeasonsAfterAMove) {
  const auto next = [&]() {
    auto view = build_invite_view(s.db(), game(), 5);
    EXPECT_TRUE(view) << format_app_error(view.error());
    return view ? view->next : std::nullopt;
  };
  EXPECT_EQ(next(), std::nullopt);  // Elm never moved
  // Moved after 2025, five seasons before 2030: free again.
  exec_ok(s.db(), "INSERT INTO seasons (program_id, year, w, l, conf_w, conf_l, conf_rank, finish, prestige_before,"
                  " prestige_after, conference_id) VALUES (5, 2025, 1, 1, 1, 1, 1, 'none', 40, 40, 2)");
  EXPECT_EQ(next(), std::nullopt);
  // Moved after 2026: not before 2031.
  exec_ok(s.db(), "UPDATE seasons SET conference_id = 2 WHERE program_id = 5 AND year = 2026");
  EXPECT_EQ(next(), std::optional<std::int64_t>(2031));
}

TEST_F(SeasonReviewLists, InviteViewOfAProgramNotInTheSave) {
  auto view = build_invite_view(s.db(), game(), 77);
  ASSERT_FALSE(view);
  EXPECT_EQ(format_app_error(view.error()), "save file is damaged: no such program");
}

}  // namespace
}  // namespace quill::app

namespace quill::app {
namespace {

// Seasons 2030-2032 at Birch, 2033 at Alder, 2034-2035 at Birch again: three stops, a gap or
// another program always starting a new one.
TEST_F(CareerLeague, StopsBreakAtEveryChangeOfProgram) {
  const auto season = [](std::int64_t year, std::int64_t program, Finish finish, bool fired = false) {
    EvaluatedSeason e;
    e.year = year;
    e.program_id = program;
    e.school = program == 1 ? "Birch" : "Alder";
    e.w = 20;
    e.l = 10;
    e.finish = finish;
    e.fired = fired;
    return e;
  };
  const std::vector<EvaluatedSeason> seasons = {
      season(2035, 1, Finish::Champion), season(2034, 1, Finish::EliteEight), season(2033, 2, Finish::None, true),
      season(2032, 1, Finish::Finals),   season(2031, 1, Finish::FirstFour),  season(2030, 1, Finish::Conference)};
  const GameRow game = load_game_row(s.db()).value();
  const auto text = [](const std::vector<CareerStop>& stops) {
    std::string out;
    for (const CareerStop& st : stops) {
      out += std::to_string(st.program_id) + " " + std::to_string(st.first) + "-" +
             (st.last ? std::to_string(*st.last) : std::string("now")) + " " + std::to_string(st.w) + "-" +
             std::to_string(st.l) + " " + std::to_string(st.titles) + "/" + std::to_string(st.final_fours) + "/" +
             std::to_string(st.tournaments) + " " + (st.ended ? std::string(stop_end_name(*st.ended)) : "-") + "\n";
    }
    return out;
  };
  auto here = build_career_stops(s.db(), game, 11, seasons, 1, DatedByYear{2036});
  ASSERT_TRUE(here);
  EXPECT_EQ(text(*here), "1 2034-now 40-20 1/1/2 -\n2 2033-2033 20-10 0/0/0 fired\n1 2030-2032 60-30 0/1/2 left\n");
  // Without a job every stop is over; at a third program a stop without seasons opens.
  auto none = build_career_stops(s.db(), game, 11, seasons, std::nullopt, DatedByYear{2036});
  ASSERT_TRUE(none);
  EXPECT_EQ(text(*none), "1 2034-2035 40-20 1/1/2 left\n2 2033-2033 20-10 0/0/0 fired\n1 2030-2032 60-30 0/1/2 left\n");
  auto elsewhere = build_career_stops(s.db(), game, 11, seasons, 6, DatedByHire{});
  ASSERT_TRUE(elsewhere);
  EXPECT_EQ(text(*elsewhere).substr(0, 18), "6 2028-now 0-0 0/0");  // dated by his hire, 2028
  EXPECT_EQ((*elsewhere)[0].prestige_start, 80);
}

}  // namespace
}  // namespace quill::app

namespace quill::app {
namespace {

// The evaluation's refusals, each shown by a save where every later check would fail too.
TEST_F(CareerLeague, EvaluationRefusalsComeInTheOrderOfTheChecks) {
  struct Case {
    std::string_view setup;
    std::string_view error;
  } cases[] = {
      // the phase first, although an evaluation is stored, and before the program
      {"UPDATE game SET phase = 'regular_season', user_program_id = NULL", R"("evaluations come with Season Review")"},
      {"UPDATE game SET user_program_id = NULL", R"("choose a program first")"},
      // a program without a head coach, before the missing evaluation
      {"UPDATE coaches SET role = 'assistant' WHERE id = 11; DELETE FROM evaluations WHERE coach_id = 11",
       R"("choose a program first")"},
      // an evaluation of another year only
      {"DELETE FROM evaluations WHERE coach_id = 11 AND year = 2030", R"("no evaluation this season")"},
      // an evaluation whose season is gone is a damaged save's database error, logged
      {"DELETE FROM seasons WHERE program_id = 1 AND year = 2030", R"("database error: Query returned no rows")"},
  };
  int n = 0;
  for (const Case& c : cases) {
    s.open(career_league(), "evaluation-" + std::to_string(++n));
    exec_ok(s.db(), c.setup);
    EXPECT_EQ(s.err("evaluation"), c.error) << c.setup;
  }
  EXPECT_NE(s.log().find("Query returned no rows"), std::string::npos);
  EXPECT_EQ(s.log().find("no evaluation this season"), std::string::npos);
}

// The career page's reputation weighs the newest score 5 and the one before 4: 80 then 60.
TEST_F(CareerLeague, CareerReputationOfTwoScores) {
  const std::string page = s.ok("coaching_career");
  EXPECT_NE(page.find(R"("reputation":71.11111111111111,)"), std::string::npos) << page;
  // A coach with no evaluation has an empty season list and no reputation yet.
  exec_ok(s.db(), "DELETE FROM evaluations WHERE coach_id = 11");
  const std::string fresh = s.ok("coaching_career");
  EXPECT_NE(fresh.find(R"("seasons":[],)"), std::string::npos) << fresh;
  EXPECT_NE(fresh.find(R"("reputation":0.0,)"), std::string::npos) << fresh;
  // Only the five newest scores count.
  exec_ok(s.db(), "INSERT INTO evaluations (coach_id, year, program_id, expectation, score, grade, security, seasons,"
                  " outcome, points) VALUES (11, 2024, 1, 0, 99, 0, 50, 1, 'kept', 0), (11, 2025, 1, 0, 10, 0, 50, 1,"
                  " 'kept', 0), (11, 2026, 1, 0, 20, 0, 50, 1, 'kept', 0), (11, 2027, 1, 0, 30, 0, 50, 1, 'kept', 0),"
                  " (11, 2028, 1, 0, 40, 0, 50, 1, 'kept', 0), (11, 2029, 1, 0, 50, 0, 50, 1, 'kept', 0)");
  const std::string five = s.ok("coaching_career");
  EXPECT_NE(five.find(R"("reputation":36.666666666666664,)"), std::string::npos) << five;
}

}  // namespace
}  // namespace quill::app
