// What is planted where the game writes the files of its data folder (a FIFO in place of the
// log, the settings, the crash notice or a report) never makes a command wait: the log is
// written only into a regular file and skipped otherwise, in the game process and in the
// command-line client, and with the session held by a save command that logs.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <fmt/core.h>

#include "app/db/open.hpp"
#include "common/json/json.hpp"
#include "tests/app/cli_process.hpp"
#include "tests/app/db_fixtures.hpp"
#include "tests/app/fifty_league.hpp"
#include "tests/app/save_fixture.hpp"

namespace quill::app {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto kDeadline = 10s;
constexpr std::string_view kBogusPhaseRow =
    "INSERT INTO game (id, name, seed, created_at, year, phase) VALUES (1, 'x', 1, '2027-01-01 00:00:00', 2027, 'halftime')";

void plant_fifo(const fs::path& p) {
  fs::create_directories(p.parent_path());
  ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0) << p;
}

// Lets a writer or a reader stuck on the FIFO go: one end of each kind opened, drained, closed.
void release_fifo(const fs::path& p) {
  const int fd = ::open(p.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  std::this_thread::sleep_for(200ms);
  char buf[4096];
  while (::read(fd, buf, sizeof buf) > 0) {
  }
  ::close(fd);
}

bool planted_fifo_stays(const fs::path& p) {
  struct stat st {};
  return ::lstat(p.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
}

// Calls through the router, started at once; each answer is awaited with a deadline, after
// which the planted FIFOs are let go, so that a command that waits on one fails the test rather
// than hanging it.
class BoundedCalls {
 public:
  BoundedCalls(AppContext& app, std::vector<fs::path> fifos) : app_(app), fifos_(std::move(fifos)) {}

  std::shared_future<std::string> start(std::string name, std::string args = "{}") {
    return std::async(std::launch::async, [this, name = std::move(name), args = std::move(args)] {
             auto r = testing::call(app_, name, args);
             return r ? (r->ok ? "ok " : "err ") + r->json : std::string("<none>");
           }).share();
  }
  std::string answer(const std::shared_future<std::string>& f, std::string_view what) {
    if (f.wait_for(kDeadline) != std::future_status::ready) {
      ADD_FAILURE() << what << " waited on a planted FIFO";
      for (const fs::path& p : fifos_) release_fifo(p);
    }
    return f.get();
  }
  std::string call(std::string name, std::string args = "{}") {
    const std::string what = name;
    return answer(start(std::move(name), std::move(args)), what);
  }

 private:
  AppContext& app_;
  std::vector<fs::path> fifos_;
};

constexpr const char* kBogusPhase = "unknown phase 'halftime'";
constexpr const char* kNotADatabase = "database error: file is not a database";

// The list's answer holds exactly these files, each as damaged with its text.
void expect_listed_as_damaged(const std::string& listed, std::map<std::string, std::string> damaged) {
  ASSERT_EQ(listed.substr(0, 3), "ok ") << listed;
  auto v = json::parse(listed.substr(3));
  ASSERT_TRUE(v && v->is_array()) << listed;
  std::map<std::string, std::string> found;
  for (const json::Value& e : *v->array()) {
    const json::Value* id = e.find("id");
    const json::Value* text = e.find("damaged");
    ASSERT_TRUE(id && id->is_string() && text && text->is_string() && e.find("last_played")) << listed;
    found[*id->string()] = *text->string();
  }
  EXPECT_EQ(found, damaged) << listed;
}

TEST(PlantedFiles, AFifoInPlaceOfTheLogIsPassedOverAndTheSessionGoesOn) {
  testing::SaveSession s;
  const fs::path log = s.home().logs() / "app.log";
  plant_fifo(log);
  BoundedCalls calls(s.app(), {log});
  EXPECT_EQ(calls.call("log_error", R"({"message":"x"})"), "ok null");

  // A save command that logs its damaged-save error while it holds the session, and a command
  // that waits for the session behind it.
  s.open(kBogusPhaseRow);
  const auto standings = calls.start("standings");
  const auto state = calls.start("game_state");
  constexpr std::string_view kDamaged = R"(err "save file is damaged: unknown phase 'halftime'")";
  EXPECT_EQ(calls.answer(standings, "standings"), kDamaged);
  EXPECT_EQ(calls.answer(state, "game_state"), kDamaged);
  s.close();

  // The list logs a file it lists as damaged.
  testing::write_text(s.home().data() / "saves" / "junk.sqlite", "this is not a database");
  expect_listed_as_damaged(calls.call("list_saves"), {{"test-league", kBogusPhase}, {"junk", kNotADatabase}});
  EXPECT_TRUE(planted_fifo_stays(log)) << "the FIFO is left as it was";
}

// The other files of the data folder: whatever stands in their place, the commands that read
// or write them answer (the crash reports and the settings replace what is there, or keep out
// of its way).
TEST(PlantedFiles, AFifoInPlaceOfAnyFileOfTheDataFolderNeverHoldsACommand) {
  struct Case {
    const char* planted;  // below the data folder
    const char* command;
    const char* args;
  };
  const Case cases[] = {
      {"settings.json", "get_settings", "{}"},
      {"settings.json", "set_settings", R"({"settings":{"fullscreen":false,"reduce_motion":true}})"},
      {"logs/acknowledged", "last_crash", "{}"},
      {"logs/acknowledged", "dismiss_crash", "{}"},
      {"logs/crash-9999999999.txt", "last_crash", "{}"},
      {"logs/crash-9999999999.txt", "report_crash", R"({"message":"m","detail":"d"})"},
      {"logs/app.old.log", "log_error", R"({"message":"rotated"})"},
      {"achievements.json", "achievements", "{}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{} {}", c.planted, c.command));
    testing::SaveSession s;
    const fs::path planted = s.home().data() / c.planted;
    plant_fifo(planted);
    // A log past its size, so that the entry's rotation meets the FIFO at app.old.log.
    testing::write_text(s.home().logs() / "app.log", std::string(1'000'001, 'x'));
    BoundedCalls calls(s.app(), {planted});
    const std::string answer = calls.call(c.command, c.args);
    EXPECT_EQ(answer.substr(0, 3), "ok ") << answer;
  }
}

#ifdef QUILL_CLI_PATH

// The client is a second process on the same data folder: it logs through the same FIFO, and
// the save it has open is the one whose phase turns bogus under it.
TEST(PlantedFiles, TheCommandLineClientPassesOverAFifoInPlaceOfTheLog) {
  testing::TempDataHome home;
  const fs::path log = home.logs() / "app.log";
  plant_fifo(log);
  testing::CliProcess cli;
  ASSERT_TRUE(cli.started());
  const auto bounded = [&](std::string_view command, std::string_view args = "{}") {
    const std::string answer = cli.call(command, args, kDeadline);
    if (answer == "<no answer>") release_fifo(log);
    return answer;
  };
  EXPECT_EQ(bounded("log_error", R"({"message":"x"})"), "ok null");
  ASSERT_EQ(bounded("create_save", testing::fifty_create_args("Held")).substr(0, 3), "ok ");
  {
    auto c = db::Connection::open(home.data() / "saves" / "held.sqlite", SQLITE_OPEN_READWRITE);
    ASSERT_TRUE(c);
    sqlite3_busy_timeout(c->raw(), 5000);
    testing_db::exec_ok(*c, "UPDATE game SET phase = 'halftime'");
  }
  constexpr std::string_view kDamaged = R"(err "save file is damaged: unknown phase 'halftime'")";
  EXPECT_EQ(bounded("standings"), kDamaged);
  EXPECT_EQ(bounded("game_state"), kDamaged);
  testing::write_text(home.data() / "saves" / "junk.sqlite", "this is not a database");
  expect_listed_as_damaged(bounded("list_saves"), {{"held", kBogusPhase}, {"junk", kNotADatabase}});
  EXPECT_EQ(cli.finish(kDeadline), 0);
  EXPECT_TRUE(planted_fifo_stays(log));
}

#endif

}  // namespace
}  // namespace quill::app
