// A coaching career played by the commands with coach firing on: the mandate through every
// phase of two seasons, the season-end evaluation, and a user fired at his second Season
// Review who takes one of the jobs offered and coaches that program the next season.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/core.h>

#include "common/json/json.hpp"
#include "tests/app/played_seasons_fixture.hpp"

namespace quill::app {
namespace {

using testing::advance_to;
using testing::member_text;
using testing::SaveSession;
using testing_db::exec_ok;
using testing_db::rows_text;
using testing_db::scalar_text;

using testing::parsed;

std::vector<std::string> keys_of(const json::Value& v) {
  std::vector<std::string> out;
  if (const json::Object* o = v.object()) {
    for (const json::Member& m : *o) out.push_back(m.first);
  }
  return out;
}

std::int64_t int_at(const json::Value& v, std::string_view key) {
  const json::Value* m = v.find(key);
  const auto* i = m ? std::get_if<std::int64_t>(&m->v) : nullptr;
  EXPECT_TRUE(i) << key;
  return i ? *i : -1;
}

std::string text_at(const json::Value& v, std::string_view key) {
  const json::Value* m = v.find(key);
  return m ? json::to_string(*m) : std::string("<absent>");
}

const json::Array& array_at(const json::Value& v, std::string_view key) {
  static const json::Array kNone;
  const json::Value* m = v.find(key);
  const json::Array* a = m ? m->array() : nullptr;
  EXPECT_TRUE(a) << key;
  return a ? *a : kNone;
}

// The mandate shows from the preseason to the end of the postseason, and nowhere else.
void expect_mandate_in(SaveSession& s, std::string_view phase) {
  const bool shown = phase == "preseason" || phase == "regular_season" || phase == "postseason";
  EXPECT_EQ(s.ok("mandate") != "null", shown) << phase;
}

void step_to(SaveSession& s, std::string_view phase) {
  EXPECT_EQ(advance_to(s), fmt::format("\"{}\"", phase));
  expect_mandate_in(s, phase);
}

// From the preseason to the end of the postseason's games.
void play_to_review(SaveSession& s) {
  step_to(s, "regular_season");
  const json::Value before = parsed(s.ok("mandate"));
  EXPECT_EQ(text_at(before, "net"), "null");  // no game played yet
  EXPECT_EQ(text_at(before, "pace"), "null");
  s.ok("sim", R"({"scope":"phase"})");
  const json::Value after = parsed(s.ok("mandate"));
  EXPECT_NE(text_at(after, "net"), "null");
  EXPECT_NE(text_at(after, "pace"), "null");
  step_to(s, "postseason");
  s.ok("sim", R"({"scope":"phase"})");
}

// From Season Review to the next preseason, recruiting left to the staff.
void play_off_season(SaveSession& s) {
  for (std::string_view phase : {"program_investment", "roster_attrition", "recruiting"}) step_to(s, phase);
  for (int week = 1; week <= 4; ++week) s.ok("auto_recruit_week"), s.ok("end_recruiting_week");
  s.ok("finish_signing");
  for (std::string_view phase : {"class_rankings", "development", "preseason"}) step_to(s, phase);
}

constexpr std::string_view kEvaluationKeys[] = {
    "year",     "school",   "expectation", "score",    "goal",      "net",
    "finish",   "w",        "l",           "class_rank", "expected_class_rank", "recruiting",
    "grade",    "verdict",  "grades",      "security_before", "security", "status",
    "seasons",  "fired",    "firing",      "moved_to", "offers",    "invites",
    "carousel", "points",   "coach"};

struct FiringOn : ::testing::Test {
  SaveSession s;
  std::int64_t year = 0;   // the first season
  std::string user_coach;  // his id, as SQL text

  void SetUp() override {
    s.create(fmt::format(R"({{"name":"Firing On","universe":{},"rules":{{"field":16,"coach_firing":true}}}})",
                                    testing::sample_league_json()));
    s.ok("choose_program",
         R"({"programId":1,"firstName":"Ann","lastName":"Coach","recruiting":34,"scouting":33,"development":33})");
    year = std::stoll(scalar_text(s.db(), "SELECT year FROM game"));
    user_coach = scalar_text(s.db(), "SELECT id FROM coaches WHERE role = 'head' AND program_id = 1");
  }
};

TEST_F(FiringOn, AFiredCoachTakesAnOfferedJobAndCoachesThereNextSeason) {
  // The first season: the mandate of a new hire, then his first evaluation.
  const json::Value first = parsed(s.ok("mandate"));
  EXPECT_EQ(text_at(first, "seasons"), "1");
  EXPECT_EQ(text_at(first, "grace"), "2");
  EXPECT_EQ(text_at(first, "firing"), "true");
  EXPECT_EQ(s.err("evaluation"), R"("evaluations come with Season Review")");
  play_to_review(s);
  step_to(s, "postseason_wrap");
  const json::Value review = parsed(s.ok("evaluation"));
  EXPECT_EQ(keys_of(review), std::vector<std::string>(std::begin(kEvaluationKeys), std::end(kEvaluationKeys)));
  EXPECT_EQ(int_at(review, "year"), year);
  EXPECT_EQ(array_at(review, "grades").size(), 1u);
  EXPECT_EQ(int_at(review, "security_before"), 50);
  EXPECT_EQ(text_at(review, "seasons"), "1");
  EXPECT_EQ(text_at(review, "fired"), "false");
  EXPECT_EQ(text_at(review, "moved_to"), "null");
  EXPECT_EQ(text_at(review, "points"),
            scalar_text(s.db(), fmt::format("SELECT points FROM evaluations WHERE coach_id = {} AND year = {}",
                                            user_coach, year)));
  EXPECT_EQ(text_at(review, "coach"),
            rows_text(s.db(), fmt::format("SELECT json_object('recruiting', recruiting, 'scouting', scouting,"
                                          " 'development', development, 'points', points) FROM coaches WHERE id = {}",
                                          user_coach)));
  const std::int64_t first_security = int_at(review, "security");
  play_off_season(s);

  // The second season: the board now counts his second season, still protected.
  const json::Value second = parsed(s.ok("mandate"));
  EXPECT_EQ(text_at(second, "seasons"), "2");
  EXPECT_EQ(text_at(second, "grace"), "1");
  EXPECT_EQ(int_at(second, "security"), first_security);
  play_to_review(s);

  // Before the review his protection is over and his record at the program ruinous; one AI
  // coach fares the same, which leaves a job open to offer him.
  exec_ok(s.db(), fmt::format("UPDATE coaches SET hired_year = {} WHERE id = {}", year - 1, user_coach));
  const std::string ai_coach = scalar_text(
      s.db(), fmt::format("SELECT c.id FROM coaches c JOIN evaluations e ON e.coach_id = c.id AND e.program_id ="
                          " c.program_id AND e.year = {} WHERE c.role = 'head' AND c.program_id != 1 ORDER BY"
                          " c.program_id LIMIT 1",
                          year));
  const std::string ai_program = scalar_text(s.db(), fmt::format("SELECT program_id FROM coaches WHERE id = {}", ai_coach));
  exec_ok(s.db(), fmt::format("UPDATE coaches SET hired_year = {} WHERE id = {}", year - 5, ai_coach));
  exec_ok(s.db(), fmt::format("UPDATE evaluations SET grade = -1000 WHERE coach_id IN ({}, {})", user_coach, ai_coach));
  step_to(s, "postseason_wrap");

  const json::Value fired = parsed(s.ok("evaluation"));
  EXPECT_EQ(text_at(fired, "fired"), "true");
  EXPECT_EQ(text_at(fired, "firing"), "true");
  EXPECT_EQ(text_at(fired, "seasons"), "3");
  EXPECT_EQ(int_at(fired, "security_before"), first_security);
  EXPECT_EQ(array_at(fired, "grades").size(), 2u);
  EXPECT_EQ(text_at(fired, "status"), R"("danger")");
  const json::Array& offers = array_at(fired, "offers");
  ASSERT_FALSE(offers.empty()) << "the fired AI coach's job at least is open";
  EXPECT_EQ(int_at(fired, "year"), year + 1);
  const std::int64_t taken = int_at(offers.front(), "program_id");
  for (const json::Value& o : offers) EXPECT_EQ(text_at(o, "status"), R"("open")");

  // Both programs hold a rotation and a plan, a recruit is a favourite, and an invitation of
  // the year is open; taking the job clears or settles them all.
  const std::string both = fmt::format("1, {}", taken);
  exec_ok(s.db(), fmt::format("INSERT OR IGNORE INTO rotations (program_id, slot, player_id, minutes) SELECT"
                              " program_id, 0, MIN(id), 30 FROM players WHERE status = 'rostered' AND program_id IN"
                              " ({}) GROUP BY program_id",
                              both));
  exec_ok(s.db(), fmt::format("INSERT OR IGNORE INTO plans (program_id, body) SELECT id, '{{}}' FROM programs"
                              " WHERE id IN ({})",
                              both));
  exec_ok(s.db(), "INSERT OR IGNORE INTO recruit_favorites (recruit_id) SELECT MIN(id) FROM players");
  exec_ok(s.db(), fmt::format("INSERT INTO conference_invites (year, program_id, conference_id, from_conference_id,"
                              " swap_id, exit_fee, status) SELECT {0}, 1, o.conference_id, p.conference_id, o.id, 0,"
                              " 'open' FROM programs p JOIN programs o ON o.conference_id != p.conference_id WHERE"
                              " p.id = 1 ORDER BY o.id LIMIT 1",
                              year + 1));
  const std::string cleared = fmt::format(
      "SELECT (SELECT COUNT(DISTINCT program_id) FROM rotations WHERE program_id IN ({0})), (SELECT COUNT(*) FROM"
      " plans WHERE program_id IN ({0})), (SELECT COUNT(*) > 0 FROM recruit_favorites)",
      both);
  EXPECT_EQ(rows_text(s.db(), cleared), "2|2|1");
  const std::string state = s.ok("accept_offer", fmt::format(R"({{"programId":{}}})", taken));
  EXPECT_EQ(member_text(state, "user_program_id"), std::to_string(taken));
  EXPECT_EQ(rows_text(s.db(), cleared), "0|0|0");
  EXPECT_EQ(rows_text(s.db(), fmt::format("SELECT program_id, hired_year FROM coaches WHERE id = {}", user_coach)),
            fmt::format("{}|{}", taken, year + 2));
  EXPECT_EQ(rows_text(s.db(), fmt::format("SELECT program_id = {}, status FROM job_offers WHERE year = {} GROUP BY 1, 2"
                                          " ORDER BY 1",
                                          taken, year + 1)),
            offers.size() > 1 ? "0|declined\n1|accepted" : "1|accepted");
  EXPECT_EQ(scalar_text(s.db(), fmt::format("SELECT GROUP_CONCAT(DISTINCT status) FROM conference_invites WHERE year = {}",
                                            year + 1)),
            "declined");

  // The review still describes the program he was fired from, and names the one he moved to.
  const json::Value moved = parsed(s.ok("evaluation"));
  EXPECT_EQ(text_at(moved, "school"), text_at(fired, "school"));
  EXPECT_EQ(text_at(moved, "moved_to"),
            json::to_string(json::Value(scalar_text(s.db(), fmt::format("SELECT school FROM programs WHERE id = {}", taken)))));
  EXPECT_EQ(text_at(moved.find("offers")->array()->front(), "status"), R"("accepted")");

  // His career: the new job dated by his hire, the old stop ended by the firing. His history
  // dates a job without a season by the game's year instead.
  const json::Value career = parsed(s.ok("coaching_career"));
  const json::Array& stops = array_at(career, "stops");
  ASSERT_EQ(stops.size(), 2u);
  EXPECT_EQ(int_at(stops[0], "program_id"), taken);
  EXPECT_EQ(int_at(stops[0], "first"), year + 2);
  EXPECT_EQ(text_at(stops[0], "ended"), "null");
  EXPECT_EQ(int_at(stops[1], "program_id"), 1);
  EXPECT_EQ(int_at(stops[1], "first"), year);
  EXPECT_EQ(int_at(stops[1], "last"), year + 1);
  EXPECT_EQ(text_at(stops[1], "ended"), R"("fired")");
  const json::Array& seasons = array_at(career, "seasons");
  ASSERT_EQ(seasons.size(), 2u);
  EXPECT_EQ(text_at(seasons[0], "fired"), "true");
  EXPECT_EQ(text_at(seasons[1], "fired"), "false");
  const json::Value history = parsed(s.ok("coach_history", fmt::format(R"({{"coachId":{}}})", user_coach)));
  const json::Array& history_stops = array_at(history, "stops");
  ASSERT_EQ(history_stops.size(), 2u);
  EXPECT_EQ(int_at(history_stops[0], "program_id"), taken);
  EXPECT_EQ(int_at(history_stops[0], "first"), year + 1);
  EXPECT_EQ(text_at(history_stops[1], "ended"), R"("fired")");

  // The AI coach fired at the same review: without a job, his one stop ended by the firing.
  const json::Value ai = parsed(s.ok("coach_history", fmt::format(R"({{"coachId":{}}})", ai_coach)));
  EXPECT_EQ(text_at(ai, "program_id"), "null");
  EXPECT_EQ(text_at(ai, "yours"), "false");
  const json::Array& ai_stops = array_at(ai, "stops");
  ASSERT_EQ(ai_stops.size(), 1u);
  EXPECT_EQ(text_at(ai_stops[0], "program_id"), ai_program);
  EXPECT_EQ(int_at(ai_stops[0], "last"), year + 1);
  EXPECT_EQ(text_at(ai_stops[0], "ended"), R"("fired")");

  // The next season he coaches his new program: a fresh mandate there, and its games.
  play_off_season(s);
  EXPECT_EQ(member_text(s.ok("game_state"), "user_program_id"), std::to_string(taken));
  const json::Value fresh = parsed(s.ok("mandate"));
  EXPECT_EQ(text_at(fresh, "seasons"), "1");
  EXPECT_EQ(text_at(fresh, "grace"), "2");
  EXPECT_EQ(int_at(fresh, "security"), 50);  // never evaluated there
  step_to(s, "regular_season");
  s.ok("sim", R"({"scope":"week"})");
  EXPECT_NE(text_at(parsed(s.ok("mandate")), "net"), "null");
  EXPECT_EQ(scalar_text(s.db(), fmt::format("SELECT COUNT(*) > 0 FROM games WHERE year = {} AND home_pts IS NOT NULL"
                                            " AND {} IN (home_id, away_id)",
                                            year + 2, taken)),
            "1");
}

}  // namespace
}  // namespace quill::app
