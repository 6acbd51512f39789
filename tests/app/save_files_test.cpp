// Save files are what they claim: the listing, the pennants and open_save take only regular
// files, never follow a link out of the saves folder, never wait on a FIFO; and a name that
// could never be opened again is refused when the save is made.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <string>

#include <fmt/core.h>

#include "app/save_hold.hpp"
#include "engine/universe/shipped_universes.hpp"
#include "engine/universe/universe_json.hpp"
#include "tests/app/fifty_league.hpp"
#include "tests/app/save_fixture.hpp"

namespace quill::app {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string create_args(std::string_view name) { return testing::fifty_create_args(name); }

struct SaveFileKinds : ::testing::Test {
  testing::SaveSession s;
  fs::path saves() const { return s.home().data() / "saves"; }

  // The answer of a call that must not hang: "<hung>" after a few seconds.
  std::string bounded(std::string_view name, std::string args = "{}") {
    auto answer = std::async(std::launch::async, [&, a = std::move(args)] {
      auto r = testing::call(s.app(), name, a);
      return r ? (r->ok ? "ok " : "err ") + r->json : std::string("<none>");
    });
    if (answer.wait_for(10s) != std::future_status::ready) {
      ADD_FAILURE() << name << " hung";
      std::quick_exit(1);  // a hung worker would keep the test program from ending
    }
    return answer.get();
  }
};

TEST_F(SaveFileKinds, OnlyRegularFilesAreSavesAndLinksAreNeverFollowed) {
  // One real save, closed, and a second real one outside the saves folder.
  s.ok("create_save", create_args("Real"));
  s.ok("close_save");
  const fs::path outside = s.home().root() / "outside.sqlite";
  fs::copy_file(saves() / "real.sqlite", outside);
  const auto outside_size = fs::file_size(outside);
  const auto outside_time = fs::last_write_time(outside);

  struct Case {
    const char* id;
    std::function<void(const fs::path&)> plant;
  };
  const Case cases[] = {
      {"fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
      {"link", [&](const fs::path& p) { fs::create_symlink(outside, p); }},
      {"dangling", [&](const fs::path& p) { fs::create_symlink(s.home().root() / "nothing.sqlite", p); }},
      {"folder", [](const fs::path& p) { fs::create_directories(p); }},
  };
  for (const auto& c : cases) c.plant(saves() / fmt::format("{}.sqlite", c.id));

  // Listing and the pennants answer at once, with the one real save only.
  const std::string listed = bounded("list_saves");
  EXPECT_EQ(listed.substr(0, 3), "ok ") << listed;
  EXPECT_NE(listed.find(R"("id":"real")"), std::string::npos) << listed;
  const std::string pennants = bounded("career_pennants");
  EXPECT_EQ(pennants.substr(0, 3), "ok ") << pennants;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    const fs::path p = saves() / fmt::format("{}.sqlite", c.id);
    EXPECT_EQ(listed.find(fmt::format(R"("id":"{}")", c.id)), std::string::npos) << listed;
    EXPECT_EQ(bounded("open_save", fmt::format(R"({{"id":"{}"}})", c.id)),
              fmt::format(R"(err "save file is damaged: {} is not a regular file")", p.string()));
    EXPECT_EQ(bounded("game_state"), R"(err "no save is open")");
  }
  EXPECT_EQ(fs::file_size(outside), outside_size);
  EXPECT_EQ(fs::last_write_time(outside), outside_time) << "nothing was written through the link";

  // Deleting a link removes the link, never what it leads to.
  EXPECT_EQ(bounded("delete_save", R"({"id":"link"})"), "ok null");
  EXPECT_FALSE(fs::exists(fs::symlink_status(saves() / "link.sqlite")));
  EXPECT_TRUE(fs::exists(outside));
}

TEST_F(SaveFileKinds, NamesTheSystemReservesAreRefusedWhenASaveIsMade) {
  struct Case {
    const char* name;
    bool refused;
  };
  const Case cases[] = {
      {"Con", true}, {"aux", true}, {"NUL", true}, {"Prn", true}, {"com1", true}, {"LPT9", true},
      {"Con Men", false}, {"Auxiliary", false}, {"com10", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string answer = bounded("create_save", create_args(c.name));
    if (c.refused) {
      EXPECT_EQ(answer, R"(err "that name is reserved by the system; choose another")");
      EXPECT_TRUE(!fs::exists(saves()) || fs::is_empty(saves())) << "nothing is made";
    } else {
      ASSERT_EQ(answer.substr(0, 3), "ok ") << answer;
      // Made, so it opens again.
      auto state = json::parse(answer.substr(3));
      const std::string id = json::to_string(*state->find("save_id"));
      s.ok("close_save");
      EXPECT_EQ(bounded("open_save", fmt::format(R"({{"id":{}}})", id)).substr(0, 3), "ok ");
      s.ok("close_save");
      s.ok("delete_save", fmt::format(R"({{"id":{}}})", id));
    }
  }
}

// What a crashed build left is cleared at start-up, unless a build is still under way.
TEST(UnfinishedSaves, AreClearedAtStartUpUnlessHeld) {
  testing::TempDataHome home;
  const fs::path saves = home.data() / "saves";
  testing::write_text(saves / "crashed.sqlite-new", "half a save");
  testing::write_text(saves / "crashed.sqlite-new-wal", "its journal");
  testing::write_text(saves / "crashed.sqlite-new-journal", "its rollback journal");
  // A journal alone: its file was cleared by a start that left the journal.
  testing::write_text(saves / "orphan.sqlite-new-journal", "a rollback journal without its file");
  testing::write_text(saves / "building.sqlite-new", "being made");
  testing::write_text(saves / "building.sqlite-new-journal", "its live journal");
  testing::write_text(saves / "kept.sqlite-journal", "a save's own journal");
  auto held = hold_save(saves / "building.sqlite-new");
  ASSERT_TRUE(held);
  auto app = create_app({});
  setup_app(*app);
  shutdown_app(*app);
  EXPECT_EQ(testing::file_names(saves),
            (std::vector<std::string>{"building.sqlite-new", "building.sqlite-new-journal", "kept.sqlite-journal"}))
      << "a build under way is left alone, and a save's journal is no build's";
}

}  // namespace
}  // namespace quill::app
