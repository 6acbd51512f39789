// A long sim lets the page's readers through between its days: a reader waits at most about
// one day's sim, and sees the days played so far; writers wait for the end of the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <future>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <sqlite3.h>

#include "app/command_table.hpp"
#include "tests/app/played_seasons_fixture.hpp"
#include "tests/app/sim_fixture.hpp"

namespace quill::app {
namespace {

using namespace std::chrono_literals;

TEST(SimReaders, ReadersAreAnsweredBetweenTheDaysOfALongSim) {
  testing::SaveSession s;
  testing::start_sample_season(s);
  const std::string first_day = testing::member_text(s.ok("game_state"), "next_day");
  auto run = std::async(std::launch::async, [&] { return testing::call(s.app(), "sim", R"({"scope":"phase"})"); });
  // The days a reader saw while the run was still going.
  std::set<std::string> seen_during_run;
  std::string standings_answer;
  const auto give_up = std::chrono::steady_clock::now() + 120s;
  std::vector<double> waits;
  while (run.wait_for(0ms) != std::future_status::ready && std::chrono::steady_clock::now() < give_up) {
    const auto asked = std::chrono::steady_clock::now();
    const std::string day = testing::member_text(s.ok("game_state"), "next_day");
    waits.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - asked).count());
    standings_answer = s.ok("standings", "{}");
    if (run.wait_for(0ms) != std::future_status::ready) seen_during_run.insert(day);
  }
  ASSERT_EQ(run.wait_for(120s), std::future_status::ready);
  const auto done = run.get();
  ASSERT_TRUE(done && done->ok) << (done ? done->json : "");
  EXPECT_EQ(testing::member_text(done->json, "next_day"), "null");
  seen_during_run.erase(first_day);
  EXPECT_GE(seen_during_run.size(), 2u) << "the readers waited for the whole run";
  EXPECT_FALSE(standings_answer.empty());
  std::sort(waits.begin(), waits.end());
  if (!waits.empty()) {
    std::printf("game_state beside a season's sim: %zu answers, median %.1f ms, max %.1f ms\n", waits.size(),
                waits[waits.size() / 2], waits.back());
  }
}

// The save's calls run in order on threads kept for them: a call that must wait for the end of
// the sim (any that is not one of the readers) queues behind it, and the readers, on a thread
// of their own, are still let in between its days: the season views, and the reads of the
// other screens (the recruiting board, the record book, the legends) alike.
TEST(SimReaders, ACallQueuedBehindTheSimHoldsUpNoReader) {
  testing::SaveSession s;
  testing::start_sample_season(s);
  const std::string first_day = testing::member_text(s.ok("game_state"), "next_day");
  auto run = std::async(std::launch::async, [&] { return testing::call(s.app(), "sim", R"({"scope":"phase"})"); });
  const auto give_up = std::chrono::steady_clock::now() + 120s;
  // once the run has played a day it holds the save
  while (run.wait_for(0ms) != std::future_status::ready && std::chrono::steady_clock::now() < give_up &&
         testing::member_text(s.ok("game_state"), "next_day") == first_day) {
  }
  auto queued = std::async(std::launch::async, [&] { return testing::call(s.app(), "standings_odds", "{}"); });
  const std::pair<const char*, const char*> reads[] = {
      {"standings", "{}"},
      {"recruits", "{}"},
      {"leaders", R"({"span":{"kind":"career"},"scope":{"kind":"national"}})"},
      {"rushmore", R"({"scope":{"kind":"national"}})"},
  };
  std::map<std::string, std::size_t> answered_during_run;
  while (run.wait_for(0ms) != std::future_status::ready && std::chrono::steady_clock::now() < give_up) {
    for (const auto& [name, args] : reads) {
      const auto r = testing::call(s.app(), name, args);
      EXPECT_TRUE(r && r->ok) << name << ": " << (r ? r->json : "");
      if (run.wait_for(0ms) != std::future_status::ready) ++answered_during_run[name];
    }
  }
  ASSERT_EQ(run.wait_for(120s), std::future_status::ready);
  const auto done = run.get();
  ASSERT_TRUE(done && done->ok) << (done ? done->json : "");
  for (const auto& [name, args] : reads) {
    EXPECT_GE(answered_during_run[name], 1u) << name << " queued behind the sim or the call that waits for it";
  }
  ASSERT_EQ(queued.wait_for(120s), std::future_status::ready);
  const auto odds = queued.get();
  EXPECT_TRUE(odds && odds->ok) << (odds ? odds->json : "");
}

// Every command the table lets in between a sim's days, with the arguments a screen gives it;
// {last} is the last finished season, {game} a game of the open one, {played} a played game,
// {recruit} a recruit.
// A reader may run inside the sim's open transaction, so it must change nothing there.
const std::map<std::string_view, const char*>& reader_calls() {
  static const std::map<std::string_view, const char*> calls = {
      {"roster", R"({"programId":1})"},
      {"player_ratings", "{}"},
      {"schedule", R"({"programId":1})"},
      {"national_games", R"({"week":1})"},
      {"week_notes", R"({"week":1})"},
      {"net_moves", R"({"week":1})"},
      {"standings", "{}"},
      {"box_score", R"({"gameId":{played}})"},
      {"game_preview", R"({"gameId":{game}})"},
      {"team_stats", R"({"programId":1})"},
      {"league_team_stats", "{}"},
      {"team_ranks", R"({"programId":1})"},
      {"home_week", R"({"programId":1})"},
      {"brackets", "{}"},
      {"league_rules", "{}"},
      {"list_programs", "{}"},
      {"program_preview", R"({"programId":1})"},
      {"game_day", "{}"},
      {"rotation", "{}"},
      {"strategy", "{}"},
      {"recruits", "{}"},
      {"recruit", R"({"id":{recruit}})"},
      {"class_rankings", "{}"},
      {"recruiting_state", "{}"},
      {"recruiting_week_report", "{}"},
      {"budget", "{}"},
      {"coach_market", "{}"},
      {"promotions", R"({"programId":1})"},
      {"conference_revenue_review", R"({"programId":1})"},
      {"conference_summary", "{}"},
      {"development_report", R"({"programId":1})"},
      {"position_board", "{}"},
      {"swap_slate", "{}"},
      {"training", "{}"},
      {"coaching_career", "{}"},
      {"coach_history", R"({"coachId":11})"},
      {"evaluation", "{}"},
      {"mandate", "{}"},
      {"season_preview", "{}"},
      {"preseason_poll", "{}"},
      {"records_meta", "{}"},
      {"leaderboard", R"({"span":{"kind":"career"},"scope":{"kind":"national"},"stat":"PTS"})"},
      {"leaders", R"({"span":{"kind":"career"},"scope":{"kind":"national"}})"},
      {"awards", R"({"year":{last}})"},
      {"award_ceremony", R"({"year":{last}})"},
      {"history_timeline", "{}"},
      {"conference_history", R"({"conferenceId":1})"},
      {"program_history", R"({"programId":1})"},
      {"program_ledger", "{}"},
      {"program_honors", R"({"programId":1})"},
      {"season_review", "{}"},
      {"draft_history", R"({"programId":null})"},
      {"hometown_map", R"({"programId":1})"},
      {"player_profile", R"({"playerId":101})"},
      {"player_history", R"({"playerId":101})"},
      {"rivalry_series", R"({"programId":1,"rivalId":2})"},
      {"rivals", R"({"programId":1})"},
      {"rushmore", R"({"scope":{"kind":"national"}})"},
      {"rushmore_candidates", "{}"},
      {"rushmore_carvings", R"({"year":{last}})"},
  };
  return calls;
}

TEST(SimReaders, EveryCommandLetInBetweenTheDaysChangesNothing) {
  testing::SaveSession s;
  testing::open_played_save(s, 1);
  std::vector<std::string_view> readers;
  for (const CommandEntry& e : command_table()) {
    if (!has(e.needs, Needs::Reads)) continue;
    readers.push_back(e.name);
    EXPECT_TRUE(reader_calls().contains(e.name)) << e.name << " is let in between a sim's days but not checked here";
  }
  EXPECT_GE(readers.size(), 40u);
  // In the preseason, a week into the regular season, after the season's close and a week into
  // recruiting.
  for (int stage = 0; stage < 4; ++stage) {
    if (stage == 1) {
      EXPECT_EQ(testing::advance_to(s), R"("regular_season")");
      s.ok("sim", R"({"scope":"week"})");
    } else if (stage == 2) {
      s.ok("sim", R"({"scope":"phase"})");
      EXPECT_EQ(testing::advance_to(s), R"("postseason")");
      s.ok("sim", R"({"scope":"phase"})");
      EXPECT_EQ(testing::advance_to(s), R"("postseason_wrap")");
    } else if (stage == 3) {
      EXPECT_EQ(testing::advance_to(s), R"("program_investment")");
      EXPECT_EQ(testing::advance_to(s), R"("roster_attrition")");
      EXPECT_EQ(testing::advance_to(s), R"("recruiting")");
      s.ok("auto_recruit_week");
      s.ok("end_recruiting_week");
    }
    db::Connection& c = s.db();
    const std::map<std::string, std::string> values = {
        {"{last}", testing_db::scalar_text(c, "SELECT year - 1 FROM game")},
        {"{game}", testing_db::scalar_text(c, "SELECT MAX(id) FROM games WHERE year = (SELECT year FROM game)")},
        {"{played}", testing_db::scalar_text(c, "SELECT MAX(id) FROM games WHERE home_pts IS NOT NULL")},
        {"{recruit}", testing_db::scalar_text(c, "SELECT IFNULL(MAX(id), 1) FROM players WHERE status = 'recruit'")},
    };
    for (std::string_view name : readers) {
      const auto at = reader_calls().find(name);
      if (at == reader_calls().end()) continue;
      std::string args = at->second;
      for (const auto& [mark, value] : values)
        if (const auto from = args.find(mark); from != std::string::npos) args.replace(from, mark.size(), value);
      const sqlite3_int64 before = sqlite3_total_changes64(c.raw());
      const auto r = testing::call(s.app(), name, args);
      ASSERT_TRUE(r) << name;
      EXPECT_EQ(sqlite3_total_changes64(c.raw()), before) << name << " wrote: " << r->json.substr(0, 200);
      EXPECT_FALSE(c.in_transaction()) << name;
    }
  }
}

}  // namespace
}  // namespace quill::app
