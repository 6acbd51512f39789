// The achievements file: its lenient reading as a table of texts, the bytes it is written as,
// a damaged file kept aside before it is replaced, and the `achievements` list over it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "app/unlocks/achievements.hpp"
#include "app/unlocks/achievements_file.hpp"
#include "tests/app/save_fixture.hpp"

namespace quill::app {
namespace {

namespace fs = std::filesystem;
using testing::file_names;
using testing::read_text;
using testing::write_text;

// Flattens a parse result into one string, so that a table row can state it as text. A missing map
// gives "damaged" and an empty map gives "", which keeps a rejected file apart from a valid one
// with nothing unlocked.
std::string map_text(const std::optional<AchievementMap>& map) {
  if (!map) return "damaged";
  std::string out;
  for (const auto& [key, seconds] : *map) out += key + "=" + std::to_string(seconds) + " ";
  return out;
}

TEST(AchievementsFile, ReadsLenientlyAndAllOrNothing) {
  struct Case {
    std::string text;
    std::string map;  // "damaged": reads as nothing unlocked
  };
  // The number limits sit side by side: 18446744073709551615 is the largest unsigned 64-bit value
  // and is kept, while one more must be refused, not wrapped round to 0.
  const std::vector<Case> cases{
      {"{}", ""},
      {" \n\t{ \"first_win\" :1 ,\r\n\"champion\":2}\n ", "champion=2 first_win=1 "},
      {R"({"champion": 5, "someday": 7})", "champion=5 someday=7 "},  // an unknown key is kept
      {R"({"champion": 5, "champion": 9})", "champion=9 "},           // the later one holds
      {R"({"champion": 0, "field": 18446744073709551615})", "champion=0 field=18446744073709551615 "},
      {R"({"champion": -1})", "damaged"},
      {R"({"champion": 1.5})", "damaged"},
      {R"({"champion": 1e3})", "damaged"},
      {R"({"champion": "1"})", "damaged"},
      {R"({"champion": null})", "damaged"},
      {R"({"champion": 18446744073709551616})", "damaged"},
      {R"({"champion": 1} x)", "damaged"},
      {R"({"champion": 1}{})", "damaged"},
      {R"({"champion": 1,})", "damaged"},
      {R"([1, 2])", "damaged"},
      {"", "damaged"},
      {"{\"\xff\": 1}", "damaged"},
  };
  for (const Case& c : cases) EXPECT_EQ(map_text(parse_achievements_text(c.text)), c.map) << c.text;
}

TEST(AchievementsFile, WrittenPrettyInKeyOrderWithoutAFinalLineFeed) {
  // The keys are given out of order on purpose; the quote inside the first one also checks that
  // the writer escapes what the reader must unescape.
  const AchievementMap map{{"first_win", 1800000005}, {"champion", 1800000000}, {"a\"b", 3}};
  EXPECT_EQ(achievements_file_text(map),
            "{\n  \"a\\\"b\": 3,\n  \"champion\": 1800000000,\n  \"first_win\": 1800000005\n}");
  EXPECT_EQ(map_text(parse_achievements_text(achievements_file_text(map))), map_text(map));
}

// GoogleTest builds a new fixture object for each test, so every test here starts with a session
// of its own.
class AchievementsFolder : public ::testing::Test {
 protected:
  testing::SaveSession s;
  fs::path folder() const { return s.home().data(); }
  fs::path file() const { return folder() / "achievements.json"; }
};

TEST_F(AchievementsFolder, StoreCreatesTheFolderAndLeavesNoTemporaryFile) {
  ASSERT_FALSE(fs::exists(folder() / "achievements.json"));
  AchievementsFile f = read_achievements_file(folder());
  EXPECT_FALSE(f.damaged);  // missing is not damaged
  f.map.emplace("champion", 1800000000);
  // The folder goes after the read and before the store, so the store itself has to create it
  // again.
  fs::remove_all(folder());
  // The result is true when storing failed, so false means the file was written; the unwritable
  // folder further down expects the opposite.
  ASSERT_FALSE(store_achievements(folder(), f, 1800000000));
  EXPECT_EQ(read_text(file()), "{\n  \"champion\": 1800000000\n}");
  EXPECT_EQ(file_names(folder()), std::vector<std::string>{"achievements.json"});
}

TEST_F(AchievementsFolder, ADamagedFileIsKeptAsideBeforeTheFirstNewWrite) {
  fs::create_directories(folder());
  // One valid entry beside one negative value: the whole file counts as damaged, and the valid
  // champion time is not rescued into the map.
  write_text(file(), R"({"champion": 1700000000, "field": -3})");
  AchievementsFile f = read_achievements_file(folder());
  EXPECT_TRUE(f.damaged);
  EXPECT_TRUE(f.map.empty());
  EXPECT_TRUE(load_achievements().empty());
  f.map.emplace("first_win", 1800000000);
  // The damaged flag read earlier travels in `f`, and the last argument supplies the number in the
  // name of the copy kept aside.
  ASSERT_FALSE(store_achievements(folder(), f, 1800000000));
  EXPECT_EQ(read_text(file()), "{\n  \"first_win\": 1800000000\n}");
  EXPECT_EQ(read_text(folder() / "achievements.damaged-1800000000.json"), R"({"champion": 1700000000, "field": -3})");

  // A second damage in the same second keeps the first copy too.
  write_text(file(), "{oops");
  // The same time is passed again, so the plain name is already taken and the copy gets the suffix
  // -2.
  ASSERT_FALSE(store_achievements(folder(), read_achievements_file(folder()), 1800000000));
  EXPECT_EQ(read_text(folder() / "achievements.damaged-1800000000-2.json"), "{oops");
  EXPECT_EQ(read_text(folder() / "achievements.damaged-1800000000.json"), R"({"champion": 1700000000, "field": -3})");
}

TEST_F(AchievementsFolder, ADamagedFileThatCannotBeMovedIsNotWrittenOver) {
  fs::create_directories(folder());
  write_text(file(), "not json");
  // Built by hand as a map with one new unlock and the damaged flag set, so the store has to move
  // the old file before writing.
  const AchievementsFile f{{{"first_win", 1}}, true};
  // Without write permission the folder can still be listed and entered, but no entry in it can be
  // renamed or created.
  fs::permissions(folder(), fs::perms::owner_read | fs::perms::owner_exec);
  // Root ignores the permission bits, so the test asks the system whether they took effect, and
  // restores them before it skips.
  if (::access(folder().c_str(), W_OK) == 0) {
    fs::permissions(folder(), fs::perms::owner_all);
    GTEST_SKIP() << "the folder stays writable (running as root)";
  }
  // An EXPECT, not an ASSERT: a failure here must not leave the test before the next line gives
  // the folder its permissions back.
  EXPECT_TRUE(store_achievements(folder(), f, 5));
  fs::permissions(folder(), fs::perms::owner_all);
  EXPECT_EQ(read_text(file()), "not json");
}

TEST_F(AchievementsFolder, TheListShowsAllTwentyFiveInTableOrder) {
  const std::string locked = s.ok("achievements");
  std::string expected = "[";
  for (const Achievement& a : kAchievementTable) {
    // The text starts as "[", so a size above 1 means an entry is already there and a comma is
    // due. Doubled braces come out as single ones.
    expected += fmt::format(R"({}{{"id":"{}","name":"{}","description":"{}","unlocked":null}})",
                            expected.size() > 1 ? "," : "", a.key, a.title, a.description);
  }
  expected += "]";
  EXPECT_EQ(locked, expected);
  // The expected text was built from the same table as the answer, so one entry is also spelled
  // out literally to pin the real wording.
  EXPECT_NE(locked.find(R"({"id":"builder","name":"Program Builder","description":"Raise a program's prestige 20 )"
                        R"(points on your watch","unlocked":null})"),
            std::string::npos);

  fs::create_directories(folder());
  // The later `first_win` must win, and `retired_key` is not in the table, so it may be in the
  // file without being listed.
  write_text(file(), R"({"champion": 1800000000, "retired_key": 5, "first_win": 1, "first_win": 1700000000})");
  const std::string shown = s.ok("achievements");
  EXPECT_NE(shown.find(R"({"id":"first_win","name":"Tip-Off","description":"Win a game","unlocked":1700000000})"),
            std::string::npos);
  EXPECT_NE(shown.find(R"("id":"champion","name":"National Champions","description":"Win the national title",)"
                       R"("unlocked":1800000000})"),
            std::string::npos);
  EXPECT_EQ(shown.find("retired_key"), std::string::npos);
  // Each locked entry contributes one "null": 25 entries less `champion` and `first_win` leaves
  // 23.
  std::size_t nulls = 0;
  for (std::size_t at = shown.find("null"); at != std::string::npos; at = shown.find("null", at + 1)) ++nulls;
  EXPECT_EQ(nulls, 23u);

  write_text(file(), R"({"champion": 1800000000} trailing)");
  EXPECT_EQ(s.ok("achievements"), locked);
}

TEST(AchievementsBeforeTheFolder, ListedLocked) {
  testing::TempDataHome home;  // no set-up hook has recorded the folder
  fs::create_directories(home.data());
  // The file does hold an unlock, so an empty result shows that it was not consulted, rather than
  // that there was nothing to find.
  write_text(home.data() / "achievements.json", R"({"champion": 7})");
  EXPECT_TRUE(load_achievements().empty());
  auto app = create_app({});
  EXPECT_NE(testing::ok(*app, "achievements").find(R"("id":"champion","name":"National Champions","description":"Win the national title",)"
                         R"("unlocked":null})"),
            std::string::npos);
}

}  // namespace
}  // namespace quill::app
