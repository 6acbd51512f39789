// The router's front door: names, answers, the inline command and calls at once.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <regex>
#include <set>
#include <thread>

#include "app/app_log.hpp"
#include "app/command_table.hpp"
#include "app/context.hpp"
#include "tests/app/router_fixture.hpp"

namespace quill::app {
namespace {
using namespace testing;

// Drives the router from outside: which names it takes, the exact text of answers and rejections,
// the thread an answer comes on, many calls at once and calls after shutdown. Most tests block on
// one answer through ok(), err() or call(); those that must watch the callback itself use
// dispatch_command. The fixture's order matters: home is declared before app, so the data home is
// redirected before the app is created and is removed after the fixture lets go of the app.
class Router : public ::testing::Test {
 protected:
  TempDataHome home;
  std::shared_ptr<AppContext> app = create_app({});
  void SetUp() override { setup_app(*app); }
};

TEST_F(Router, NamesOutsideTheTableAreNotHandled) {
  const std::string long26(26, 'a');
  for (const std::string& name : std::vector<std::string>{"quit", long26, std::string("ab"), std::string("App_info")}) {
    bool called = false;
    // For an unknown name the return value is the whole outcome; the callback stays unused and the
    // caller has to report the failure itself.
    EXPECT_FALSE(dispatch_command(*app, name, "{}", [&](Reply) { called = true; })) << name;
    EXPECT_FALSE(called);
  }
  EXPECT_EQ(command_not_found_text("quit"), "Command quit not found");
}

TEST_F(Router, AppInfoAnswersVersionThenSteam) {
  EXPECT_EQ(ok(*app, "app_info"), R"({"version":"0.1.0","steam":false})");
  // Empty argument text is taken like "{}".
  EXPECT_EQ(ok(*app, "app_info", ""), R"({"version":"0.1.0","steam":false})");
}

TEST_F(Router, KnownNameWithoutHandlerSaysSoAndNeverSucceeds) {
  for (const auto& e : command_table()) {
    // Leaves the names that the table knows but has nothing to run for; they must be answered with
    // a rejection, not left unhandled.
    if (e.handler != nullptr) continue;
    const std::string expected = "\"" + not_available_text(e.name) + "\"";
    EXPECT_EQ(err(*app, e.name), expected);
  }
}

TEST_F(Router, ArgumentTextThatIsNoObjectIsRejected) {
  // The text is 11 characters long and the error is placed at column 12, one past its end.
  EXPECT_EQ(err(*app, "log_error", "{\"message\":"),
            R"("invalid args for command `log_error`: EOF while parsing a value at line 1 column 12")");
  // Valid JSON that is not an object is refused even for a command called elsewhere without
  // arguments.
  EXPECT_EQ(err(*app, "app_info", "[1]"),
            R"("invalid args for command `app_info`: invalid type: sequence, expected a map of arguments")");
}

TEST_F(Router, BadArgumentsOfEachCommandAreRejectedWithTheExactText) {
  struct Case {
    const char* name;
    const char* args;
    const char* expected;
  };
  // The expected texts are the inside of a JSON string, and the loop adds the outer quotes. A
  // quote within the message must therefore appear here in its escaped form, as around "on".
  const Case cases[] = {
      {"log_error", "{}", "invalid args `message` for command `log_error`: command log_error missing required key message"},
      {"log_error", R"({"message":5})", "invalid args `message` for command `log_error`: invalid type: integer `5`, expected a string"},
      {"report_crash", R"({"message":"m"})", "invalid args `detail` for command `report_crash`: command report_crash missing required key detail"},
      {"open_folder", R"({"kind":null})", "invalid args `kind` for command `open_folder`: invalid type: null, expected a string"},
      {"set_settings", "{}", "invalid args `settings` for command `set_settings`: command set_settings missing required key settings"},
      {"set_settings", R"({"settings":"on"})", "invalid args `settings` for command `set_settings`: invalid type: string \\\"on\\\", expected struct Settings"},
      {"set_settings", R"({"settings":{"fullscreen":1}})", "invalid args `settings` for command `set_settings`: invalid type: integer `1`, expected a boolean"},
      {"set_settings", R"({"settings":[true,false,true]})", "invalid args `settings` for command `set_settings`: invalid length 3, expected fewer elements in array"},
      {"coach_effects", R"({"recruiting":1,"scouting":2.5,"development":3})", "invalid args `scouting` for command `coach_effects`: invalid type: floating point `2.5`, expected i32"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(err(*app, c.name, c.args), std::string("\"") + c.expected + "\"") << c.name << " " << c.args;
  }
  // Rejected before anything was written.
  EXPECT_FALSE(fs::exists(home.data() / "settings.json"));
  // file_names gives an empty list for a missing folder too, so this holds whether or not the logs
  // folder was created.
  EXPECT_TRUE(file_names(home.logs()).empty());
}

TEST_F(Router, CoachEffectsAnswersInlineWhileTheSessionIsHeld) {
  // Held to the end of the test, so a handler that had to wait for the session could not answer
  // either call below.
  std::lock_guard hold(app->session.mutex);
  // Neither this nor answered_on is guarded: an inline answer is written on this thread before
  // dispatch_command returns. The check on answer right after the call depends on that.
  std::optional<Reply> answer;
  const auto caller = std::this_thread::get_id();
  std::thread::id answered_on;
  ASSERT_TRUE(dispatch_command(*app, "coach_effects", R"({"recruiting":1,"scouting":2,"development":3})",
                               [&](Reply r) {
                                 answered_on = std::this_thread::get_id();
                                 answer = std::move(r);
                               }));
  ASSERT_TRUE(answer.has_value()) << "answered before dispatch returned";
  EXPECT_EQ(answered_on, caller);
  EXPECT_TRUE(answer->ok);
  EXPECT_EQ(answer->json, R"({"pitches":1,"budget":20,"scouts":1,"picks":1,"next":[34,50,25]})");
  // Two arguments are missing and the rejection names scouting, the earlier one.
  EXPECT_EQ(call(*app, "coach_effects", R"({"recruiting":1})")->json,
            R"("invalid args `scouting` for command `coach_effects`: command coach_effects missing required key scouting")");
}

TEST_F(Router, ManyCallsFromSeveralThreadsAreAllAnsweredAndTheLogStaysWhole) {
  constexpr int kThreads = 8;
  constexpr int kCalls = 40;
  std::atomic<int> answered{0};
  std::atomic<int> failed{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      std::vector<std::future<void>> waits;
      for (int i = 0; i < kCalls; ++i) {
        // Shared with the callback, because this iteration's own pointer is gone before a late
        // answer arrives.
        auto p = std::make_shared<std::promise<void>>();
        waits.push_back(p->get_future());
        // Even calls log and odd ones do not: 20 of each thread's 40, so 8 threads leave 160
        // lines.
        const bool log = i % 2 == 0;
        // Doubled braces stand for literal ones: thread 3, call 4 sends {"message":"t3 c4"}.
        const std::string args = log ? fmt::format(R"({{"message":"t{} c{}"}})", t, i) : "{}";
        // p and log are copied since they end with the iteration; the counters are taken by
        // reference and outlive the waits below.
        dispatch_command(*app, log ? "log_error" : "app_info", args, [&, p, log](Reply r) {
          const bool good = r.ok && r.json == (log ? "null" : R"({"version":"0.1.0","steam":false})");
          if (!good) ++failed;
          ++answered;
          // Comes last, so that both counters are already updated when the waiting thread goes on.
          p->set_value();
        });
      }
      for (auto& w : waits) w.get();
    });
  }
  for (auto& th : threads) th.join();
  EXPECT_EQ(answered.load(), kThreads * kCalls);
  EXPECT_EQ(failed.load(), 0);

  const auto lines = lines_of(read_text(home.logs() / "app.log"));
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(kThreads * kCalls / 2));
  // Must match a whole line, so entries written into each other fail. The thread number is a
  // single digit, which is enough for 0 to 7 but not for more than ten threads.
  const std::regex entry(R"(\[\d{4}-\d\d-\d\d \d\d:\d\d:\d\d UTC\] ui: t(\d) c(\d+))");
  std::set<std::string> seen;
  for (const auto& line : lines) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(line, m, entry)) << line;
    seen.insert(m[1].str() + "/" + m[2].str());
  }
  // Equal sizes mean that no call was logged twice; with the line count checked above, none was
  // lost either.
  EXPECT_EQ(seen.size(), lines.size());
}

TEST_F(Router, CallsAfterShutdownAreStillAnsweredOnce) {
  shutdown_app(*app);
  // call() waits for the answer, so a router that dropped calls after shutdown would hang here
  // instead of failing a check.
  auto r = call(*app, "app_info");
  ASSERT_TRUE(r.has_value());
  EXPECT_FALSE(r->ok);
  EXPECT_EQ(r->json, R"("the application is shutting down")");
}

}  // namespace
}  // namespace quill::app
