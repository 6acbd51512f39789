// A long sim lets the page's readers through between its days: a reader waits at most about
// one day's sim, and sees the days played so far; writers wait for the end of the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <future>
#include <set>
#include <string>
#include <vector>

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
// of their own, are still let in between its days.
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
  auto queued = std::async(std::launch::async, [&] { return testing::call(s.app(), "records_meta", "{}"); });
  std::size_t answered_during_run = 0;
  while (run.wait_for(0ms) != std::future_status::ready && std::chrono::steady_clock::now() < give_up) {
    EXPECT_FALSE(s.ok("standings", "{}").empty());
    if (run.wait_for(0ms) != std::future_status::ready) ++answered_during_run;
  }
  ASSERT_EQ(run.wait_for(120s), std::future_status::ready);
  const auto done = run.get();
  ASSERT_TRUE(done && done->ok) << (done ? done->json : "");
  EXPECT_GE(answered_during_run, 1u) << "the reader queued behind the call that waits for the sim";
  ASSERT_EQ(queued.wait_for(120s), std::future_status::ready);
  const auto meta = queued.get();
  EXPECT_TRUE(meta && meta->ok) << (meta ? meta->json : "");
}

}  // namespace
}  // namespace quill::app
