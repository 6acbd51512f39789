// Achievements over saves played through whole seasons by the commands: each kind of season
// (a conference title, a national title, thirty wins, the nation's top class) unlocks once,
// is taken once and stays unlocked for every later save; and a job taken at season review
// brings nothing of the new program's finished season.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/core.h>

#include "app/unlocks/check_unlocks.hpp"
#include "tests/app/played_seasons_fixture.hpp"

namespace quill::app {
namespace {

namespace fs = std::filesystem;
using testing::advance_to;
using testing_db::exec_ok;
using testing_db::scalar_text;

// The ids of an answer's achievement entries, in order.
std::string ids_of(const std::string& json) {
  std::string out;
  for (std::size_t at = json.find(R"("id":")"); at != std::string::npos; at = json.find(R"("id":")", at + 1)) {
    const std::size_t from = at + 6;
    out += (out.empty() ? "" : " ") + json.substr(from, json.find('"', from) - from);
  }
  return out;
}

// The listed entry of the key when it is unlocked, else "".
std::string unlocked_entry(const std::string& list, std::string_view key) {
  const std::size_t at = list.find(fmt::format(R"({{"id":"{}",)", key));
  if (at == std::string::npos) return {};
  const std::string entry = list.substr(at, list.find('}', at) + 1 - at);
  return entry.find(R"("unlocked":null)") == std::string::npos ? entry : std::string();
}

class PlayedUnlocks : public ::testing::Test {
 protected:
  fs::path file() const { return s.home().data() / "achievements.json"; }
  // A fresh copy of the save after two seasons, with nothing of its own unlocked yet and the
  // evidence `neutral` removes gone; what it still earns is recorded and taken, so that only
  // what a test adds afterwards can arrive.
  std::string open_recorded(const std::string& neutral) {
    s.ok("close_save");
    testing::open_played_save(s, 2);
    if (::testing::Test::HasFatalFailure()) return {};
    fs::remove(file());  // the first caller played the seasons here, with their checks
    exec_ok(s.db(), neutral);
    check_unlocks(*s.app().session.save);
    return ids_of(s.ok("take_unlocks"));
  }
  testing::SaveSession s;
};

TEST_F(PlayedUnlocks, EachKindArrivesOnceIsTakenOnceAndStaysUnlocked) {
  struct Case {
    std::string key;
    std::string neutral;  // the save's own evidence of it, removed
    std::string force;    // evidence in the last finished season
    std::string unlocked;
  };
  const std::string last_year = "(SELECT year - 1 FROM game)";
  const std::vector<Case> cases{
      {"conference_title", "UPDATE seasons SET conf_rank = 2 WHERE program_id = 1 AND conf_rank = 1;",
       "UPDATE seasons SET conf_rank = 1 WHERE program_id = 1 AND year = " + last_year + ";", "conference_title"},
      {"champion",
       "UPDATE brackets SET champion_id = 2 WHERE stage = 'final_four' AND champion_id = 1;"
       "UPDATE coaches SET hire_prestige = 90 WHERE id = (SELECT c.id FROM coaches c WHERE c.program_id = 1"
       " AND c.role = 'head'); UPDATE seasons SET prestige_before = 90 WHERE program_id = 1;",
       "UPDATE brackets SET champion_id = 1 WHERE stage = 'final_four' AND year = " + last_year + ";", "champion"},
      {"thirty_wins", "UPDATE games SET home_pts = 50, away_pts = 60 WHERE home_id = 1 AND home_pts > away_pts;",
       "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 30)"
       " INSERT INTO games (year, day, stage, home_id, away_id, home_pts, away_pts)"
       " SELECT " + last_year + ", 500 + i, 'regular', 1, 2, 80, 60 FROM n;",
       "thirty_wins"},
      {"top_class",
       "UPDATE players SET national_rank = NULL WHERE id IN (SELECT recruit_id FROM commitments WHERE program_id = 1);",
       // the only ranked recruits of every class are his
       "UPDATE players SET national_rank = CASE WHEN id IN (SELECT recruit_id FROM commitments WHERE program_id = 1)"
       " THEN 1 END WHERE id IN (SELECT recruit_id FROM commitments);",
       "top10_class top_class"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const std::string own = open_recorded(c.neutral);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(own.find(c.key), std::string::npos) << own;
    EXPECT_NE(own.find("first_win"), std::string::npos) << own;  // the save's own seasons do count

    ASSERT_NE(scalar_text(s.db(), "SELECT COUNT(*) FROM commitments c JOIN evaluations e ON e.program_id = 1"
                                  " AND e.year = c.year WHERE c.program_id = 1"),
              "0")
        << "a class signed in a season he was evaluated for";
    // The forced season, then the real command that checks.
    exec_ok(s.db(), c.force);
    EXPECT_EQ(advance_to(s), R"("regular_season")");
    EXPECT_EQ(ids_of(s.ok("take_unlocks")), c.unlocked);
    EXPECT_EQ(s.ok("take_unlocks"), "[]");
    const std::string entry = unlocked_entry(s.ok("achievements"), c.key);
    EXPECT_NE(entry, "") << "listed as unlocked";

    // Another save earning it again: the file already has it, nothing is announced.
    s.ok("close_save");  // its copy is made afresh over the closed file
    testing::open_played_save(s, 2);
    exec_ok(s.db(), c.neutral + c.force);
    EXPECT_EQ(advance_to(s), R"("regular_season")");
    EXPECT_EQ(ids_of(s.ok("take_unlocks")).find(c.key), std::string::npos);
    EXPECT_EQ(unlocked_entry(s.ok("achievements"), c.key), entry);  // its first time kept
  }
}

TEST_F(PlayedUnlocks, AJobTakenAtSeasonReviewBringsNothingOfTheNewProgramsSeason) {
  testing::open_played_save(s, 2);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(advance_to(s), R"("regular_season")");
  s.ok("sim", R"({"scope":"phase"})");
  EXPECT_EQ(advance_to(s), R"("postseason")");
  s.ok("sim", R"({"scope":"phase"})");
  EXPECT_EQ(advance_to(s), R"("postseason_wrap")");
  s.ok("take_unlocks");
  // Program 5's season, just finished under another coach: a level-5 arena begun this year
  // and a first-team all-American; and its offer to the user.
  exec_ok(s.db(),
          "INSERT INTO projects (program_id, kind, to_level, cost, started_year, ready_year, done)"
          " SELECT 5, 'arena', 5, 1000, year, year, 1 FROM game;"
          "INSERT INTO awards (year, kind, conference_id, team, player_id, program_id)"
          " SELECT g.year, 'all_american', NULL, 1, (SELECT MIN(id) FROM players WHERE program_id = 5), 5 FROM game g;"
          "INSERT OR REPLACE INTO job_offers (year, program_id, status) SELECT year, 5, 'open' FROM game;");
  const std::string recorded = testing::read_text(file());
  ASSERT_EQ(recorded.find("\"new_job\""), std::string::npos);
  ASSERT_EQ(recorded.find("\"facility_max\""), std::string::npos);
  s.ok("accept_offer", R"({"programId":5})");
  EXPECT_EQ(ids_of(s.ok("take_unlocks")), "new_job");
  EXPECT_EQ(scalar_text(s.db(), "SELECT user_program_id FROM game"), "5");
}

}  // namespace
}  // namespace quill::app
