// One save, several processes: the second process is refused the save for writing but may read
// it, races of phase changes and sims between processes leave one of each, a held save cannot
// be deleted from outside, and a new save killed at any moment of its making is either whole or
// gone, its name free again.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <fmt/core.h>

#include "app/db/open.hpp"
#include "app/tables/game.hpp"
#include "engine/universe/shipped_universes.hpp"
#include "engine/universe/universe_json.hpp"
#include "tests/app/cli_process.hpp"
#include "tests/app/db_fixtures.hpp"
#include "tests/app/fifty_league.hpp"
#include "tests/app/save_fixture.hpp"

namespace quill::app {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string create_args(std::string_view name) { return testing::fifty_create_args(name); }

constexpr std::string_view kOpenElsewhereAnswer = R"(err "this save is open in another window")";

// The phase and year of a save, read from its file.
std::string phase_of(const fs::path& file) {
  auto c = db::Connection::open(file, SQLITE_OPEN_READONLY);
  if (!c) return "<unreadable>";
  return testing_db::scalar_text(*c, "SELECT phase || ' ' || year FROM game");
}

#ifdef QUILL_CLI_PATH

struct SaveProcesses : ::testing::Test {
  testing::TempDataHome home;
  fs::path saves() const { return home.data() / "saves"; }
  fs::path file() const { return saves() / "shared.sqlite"; }

  // A league with the user's program chosen, closed again: in preseason, ready to advance.
  void SetUp() override {
    testing::CliProcess maker;
    ASSERT_TRUE(maker.started());
    ASSERT_EQ(maker.call("create_save", create_args("Shared")).substr(0, 3), "ok ");
    ASSERT_EQ(maker.call("choose_program", R"({"programId":1,"firstName":"Ann","lastName":"Coach","recruiting":34,"scouting":33,"development":33})").substr(0, 3), "ok ");
    ASSERT_EQ(maker.finish(), 0);
  }
};

// A process that dies in the middle of a write through a rollback journal (the first open of a
// new save switches it to the write-ahead journal that way) leaves the journal hot beside the
// save. The list still shows the save, and it opens and deletes as any other; its name is not
// blocked by a file the list hides.
TEST_F(SaveProcesses, ASaveLeftWithAHotJournalStaysListedAndOpens) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // a big change spilled to the file, its journal written and never finished
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) ::_exit(1);
    const char* sql =
        "PRAGMA journal_mode = DELETE; PRAGMA cache_size = 8; BEGIN; UPDATE players SET height = height + 1;"
        "UPDATE programs SET prestige = prestige;";
    ::_exit(sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK ? 0 : 2);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_TRUE(fs::exists(fs::path(file().string() + "-journal"))) << "the journal is left hot";

  testing::CliProcess next;
  const std::string listed = next.call("list_saves");
  EXPECT_NE(listed.find(R"("id":"shared")"), std::string::npos) << listed;
  EXPECT_EQ(phase_of(file()), "preseason 2027");
  EXPECT_EQ(next.call("open_save", R"({"id":"shared"})").substr(0, 3), "ok ");
  EXPECT_EQ(next.call("close_save"), "ok null");
  EXPECT_EQ(next.call("delete_save", R"({"id":"shared"})"), "ok null");
  EXPECT_EQ(next.finish(), 0);
}

TEST_F(SaveProcesses, ASecondProcessMayReadAHeldSaveButNotOpenOrDeleteIt) {
  testing::CliProcess game;
  ASSERT_EQ(game.call("open_save", R"({"id":"shared"})").substr(0, 3), "ok ");

  testing::CliProcess other;
  EXPECT_EQ(other.call("open_save", R"({"id":"shared"})"), kOpenElsewhereAnswer);
  EXPECT_EQ(other.call("game_state"), R"(err "no save is open")") << "the refusal leaves the session as it was";
  const std::string listed = other.call("list_saves");
  EXPECT_NE(listed.find(R"("id":"shared")"), std::string::npos) << listed;
  EXPECT_EQ(other.call("delete_save", R"({"id":"shared"})"), kOpenElsewhereAnswer);
  EXPECT_TRUE(fs::exists(file()));

  // The game plays on; once it lets go, the other process may open the save.
  EXPECT_EQ(game.call("advance").substr(0, 3), "ok ");
  EXPECT_EQ(game.call("close_save"), "ok null");
  EXPECT_EQ(other.call("open_save", R"({"id":"shared"})").substr(0, 3), "ok ");
  EXPECT_EQ(game.call("open_save", R"({"id":"shared"})"), kOpenElsewhereAnswer);
  EXPECT_EQ(other.finish(), 0);
  // A process that ends, even without closing, lets go.
  EXPECT_EQ(game.call("open_save", R"({"id":"shared"})").substr(0, 3), "ok ");
  game.kill();
  testing::CliProcess after;
  EXPECT_EQ(after.call("delete_save", R"({"id":"shared"})"), "ok null");
  EXPECT_FALSE(fs::exists(file()));
}

// Two processes asked to change the save at the same moment: one does, once; the other is
// refused and changes nothing (and a coach's action, tried again, is kept beside the first).
TEST_F(SaveProcesses, RacesBetweenProcessesLeaveOneChange) {
  // In turn on the one save: the advance opens the regular season the sim then plays in.
  struct Case {
    const char* label;
    std::vector<std::pair<std::string, std::string>> before;  // brings the save to the race
    std::string command, args;
    std::string after;  // the phase and year once one change went through
  };
  const Case cases[] = {
      {"advance", {}, "advance", "{}", "regular_season 2027"},
      {"sim a day", {}, "sim", R"({"scope":"day"})", "regular_season 2027"},
      {"coach a live game", {{"play_next_game", "{}"}, {"start_game", "{}"}}, "game_action",
       R"({"action":{"kind":"timeout"}})", "regular_season 2027"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    if (!c.before.empty()) {
      testing::CliProcess setup;
      ASSERT_EQ(setup.call("open_save", R"({"id":"shared"})").substr(0, 3), "ok ");
      for (const auto& [cmd, args] : c.before) ASSERT_EQ(setup.call(cmd, args).substr(0, 3), "ok ") << cmd;
      ASSERT_EQ(setup.finish(), 0);
    }
    auto played = [&] {
      auto db = db::Connection::open(file(), SQLITE_OPEN_READONLY);
      return db ? testing_db::scalar_text(*db, "SELECT COUNT(*) FROM games WHERE home_pts IS NOT NULL") : "?";
    };
    const std::string played_before = played();
    testing::CliProcess a, b;
    // Both lines go out before either answer is read.
    for (auto* p : {&a, &b}) {
      p->send("open_save", R"({"id":"shared"})");
      p->send(c.command, c.args);
    }
    const std::string open_a = a.line(), run_a = a.line();
    const std::string open_b = b.line(), run_b = b.line();
    const bool a_won = open_a.starts_with("ok ");
    EXPECT_NE(a_won, open_b.starts_with("ok ")) << open_a << "\n" << open_b;
    EXPECT_EQ(a_won ? open_b : open_a, kOpenElsewhereAnswer);
    EXPECT_EQ((a_won ? run_a : run_b).substr(0, 3), "ok ") << (a_won ? run_a : run_b);
    EXPECT_EQ(a_won ? run_b : run_a, R"(err "no save is open")");
    // The refused one tries again once the other has let go: its change goes in beside the first.
    testing::CliProcess& loser = a_won ? b : a;
    (a_won ? a : b).finish();
    if (c.command == "game_action") {
      EXPECT_EQ(loser.call("open_save", R"({"id":"shared"})").substr(0, 3), "ok ");
      EXPECT_EQ(loser.call(c.command, c.args).substr(0, 3), "ok ");
      loser.finish();
      auto db = db::Connection::open(file(), SQLITE_OPEN_READONLY);
      ASSERT_TRUE(db);
      EXPECT_EQ(testing_db::scalar_text(*db, "SELECT json_array_length(actions) FROM live_games"), "2")
          << "every action is kept";
    }
    loser.finish();
    EXPECT_EQ(phase_of(file()), c.after);
    if (c.command == "sim") {
      // One day's games, not two.
      testing::CliProcess check;
      ASSERT_EQ(check.call("open_save", R"({"id":"shared"})").substr(0, 3), "ok ");
      const std::string schedule = check.call("game_state");
      EXPECT_NE(schedule.find(R"("next_day":)"), std::string::npos);
      check.finish();
      EXPECT_GT(std::stoi(played()), std::stoi(played_before));
      auto db = db::Connection::open(file(), SQLITE_OPEN_READONLY);
      ASSERT_TRUE(db);
      EXPECT_EQ(testing_db::scalar_text(*db, "SELECT COUNT(DISTINCT day) FROM games WHERE home_pts IS NOT NULL"), "1");
    }
  }
}

// Killed at any moment of create_save, the client leaves either no save or a whole one: never
// a listed file that cannot be opened, never a blocked name; what it was building is cleared
// at the next start.
TEST_F(SaveProcesses, ANewSaveKilledAtAnyMomentIsWholeOrGone) {
  // How long a whole creation takes here, to spread timed kills over it.
  const auto started = std::chrono::steady_clock::now();
  {
    testing::CliProcess timing("create_save", create_args("Timing"));
    ASSERT_EQ(timing.line().substr(0, 3), "{\"n") << "the creation answers its state";
    timing.finish();
  }
  const auto whole = std::chrono::steady_clock::now() - started;
  const fs::path unfinished_file = saves() / "kill-me.sqlite-new";
  const fs::path final_file = saves() / "kill-me.sqlite";
  // Waits (bounded) until `seen` holds, polling.
  const auto when = [](auto seen) {
    return [seen] {
      const auto until = std::chrono::steady_clock::now() + 60s;
      while (!seen() && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(200us);
    };
  };
  const auto after = [whole](int percent) {
    return [whole, percent] { std::this_thread::sleep_for(whole * percent / 100); };
  };
  struct Moment {
    std::string label;
    std::function<void()> wait;
  };
  std::vector<Moment> moments = {
      {"at once", [] {}},
      {"as the unfinished file appears", when([&] { return fs::exists(unfinished_file); })},
      {"once the world is being written", when([&] {
         std::error_code ec, wal_ec;
         const auto wal = fs::file_size(fs::path(unfinished_file.string() + "-wal"), wal_ec);
         return (wal_ec ? 0 : wal) + fs::file_size(unfinished_file, ec) > 1'000'000 && !ec;
       })},
      {"as the save gets its name", when([&] { return fs::exists(final_file); })},
  };
  for (const int percent : {10, 30, 50, 70, 90, 110}) moments.push_back({fmt::format("at {}%", percent), after(percent)});
  int caught_unfinished = 0;
  int left_whole = 0;
  for (const Moment& m : moments) {
    SCOPED_TRACE("killed " + m.label);
    {
      testing::CliProcess doomed("create_save", create_args("Kill Me"));
      m.wait();
      doomed.kill();
    }
    const bool unfinished = fs::exists(saves() / "kill-me.sqlite-new");
    caught_unfinished += unfinished ? 1 : 0;
    // The next start clears what was left; the list holds a whole save or none.
    testing::CliProcess next;
    const std::string listed = next.call("list_saves");
    EXPECT_FALSE(fs::exists(saves() / "kill-me.sqlite-new")) << "cleared at start-up";
    if (listed.find(R"("id":"kill-me")") != std::string::npos) {
      ++left_whole;
      EXPECT_FALSE(unfinished) << "a listed save was still being built";
      EXPECT_NE(listed.find(R"("universe":"The Fifty")"), std::string::npos) << listed;
      const std::string opened = next.call("open_save", R"({"id":"kill-me"})");
      EXPECT_EQ(opened.substr(0, 3), "ok ") << opened;
      EXPECT_EQ(next.call("close_save"), "ok null");
      EXPECT_EQ(next.call("delete_save", R"({"id":"kill-me"})"), "ok null");
    } else {
      EXPECT_FALSE(fs::exists(saves() / "kill-me.sqlite"));
    }
    // Either way the name is free, and a creation under it goes through whole.
    const std::string made = next.call("create_save", create_args("Kill Me"));
    ASSERT_EQ(made.substr(0, 3), "ok ") << made;
    EXPECT_EQ(next.call("close_save"), "ok null");
    EXPECT_EQ(next.call("delete_save", R"({"id":"kill-me"})"), "ok null");
    next.finish();
  }
  EXPECT_GT(caught_unfinished, 0) << "no kill came while the save was being built";
  EXPECT_GT(left_whole, 0) << "no kill came after the save was whole";
}

#endif

// The phase changes only from the phase its caller read: a row that moved on meanwhile is left
// as it is.
TEST(StorePhase, ChangesThePhaseOnlyFromThePhaseRead) {
  auto c = testing_db::memory_save(
      "INSERT INTO game (id, name, seed, created_at, year, phase) VALUES (1, 'x', 1, '', 2027, 'regular_season')");
  GameRow read_before;
  read_before.year = 2027;
  read_before.phase = Phase::Preseason;  // what a caller read before another one advanced
  EXPECT_EQ(store_phase(c, read_before, Phase::RegularSeason, 0).error(), AppError::refusal(kSeasonMovedOn));
  EXPECT_EQ(testing_db::scalar_text(c, "SELECT phase || ' ' || year FROM game"), "regular_season 2027");
  read_before.phase = Phase::RegularSeason;
  read_before.year = 2026;
  EXPECT_FALSE(store_phase(c, read_before, Phase::Postseason, 0));
  read_before.year = 2027;
  ASSERT_TRUE(store_phase(c, read_before, Phase::Postseason, 0));
  EXPECT_EQ(testing_db::scalar_text(c, "SELECT phase || ' ' || year FROM game"), "postseason 2027");
}

}  // namespace
}  // namespace quill::app
