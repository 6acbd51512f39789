// settings.json: what reads as what, what is written, and the commands around it.
#include <gtest/gtest.h>

#include "app/context.hpp"
#include "app/settings.hpp"
#include "tests/app/router_fixture.hpp"

namespace quill::app {
namespace {
using namespace testing;

// Checks how settings.json is read and written, first through the file functions and then through
// the get_settings and set_settings commands on a temporary data folder. The file functions find
// the folder only after record_data_folder, while the command tests rely on setup_app. A text that
// can't be accepted as a whole gives the defaults, never a mix of read and default values.
// ShellLog takes the place of the window and records the fullscreen calls, which shows that
// storing comes before applying.
TEST(SettingsFile, ReadingRules) {
  struct Case {
    const char* label;
    const char* text;
    Settings expected;
  };
  // An array is read by position, fullscreen first, and a missing flag is false. An unknown key is
  // skipped, but a known key given twice spoils the text even when both values agree. In "not a
  // flag" the valid reduce_motion is lost along with the bad fullscreen.
  const Case cases[] = {
      {"written form", "{\n  \"fullscreen\": true,\n  \"reduce_motion\": true\n}", {true, true}},
      {"only fullscreen", R"({"fullscreen":true})", {true, false}},
      {"reverse order", R"({"reduce_motion":true,"fullscreen":false})", {false, true}},
      {"extra key skipped", R"({"theme":{"dark":[1,2]},"fullscreen":true})", {true, false}},
      {"array of one", "[true]", {true, false}},
      {"array of two", "[false,true]", {false, true}},
      {"trailing white space", "{\"fullscreen\":true} \r\n\t", {true, false}},
      {"key twice", R"({"fullscreen":true,"fullscreen":true})", {}},
      {"followed by text", R"({"fullscreen":true} x)", {}},
      {"array of three", "[true,true,true]", {}},
      {"not a flag", R"({"fullscreen":1,"reduce_motion":true})", {}},
      {"null flag", R"({"fullscreen":null})", {}},
      {"string", R"("fullscreen")", {}},
      {"bad json", R"({"fullscreen":tru})", {}},
      {"empty", "", {}},
      {"not utf-8", "{\"fullscreen\":true,\"x\":\"\xff\"}", {}},
  };
  for (const auto& c : cases) {
    TempDataHome home;
    // Without this call load_settings would return the defaults for every case, and those that
    // expect {} would pass without reading their text.
    record_data_folder(home.data());
    write_text(home.data() / "settings.json", c.text);
    EXPECT_EQ(load_settings(), c.expected) << c.label;
  }
}

TEST(SettingsFile, MessagesNameTheRecord) {
  EXPECT_EQ(parse_settings_text(R"("x")").error(), "invalid type: string \"x\", expected struct Settings at line 1 column 4");
  // 28 is the length of the expected text, so whatever follows it in the message is left open.
  EXPECT_EQ(parse_settings_text(R"({"fullscreen":true,"fullscreen":true})").error().substr(0, 28),
            "duplicate field `fullscreen`");
}

TEST(SettingsFile, WrittenIndentedInFourLinesWithoutFinalLineBreak) {
  // The file gets the indented form and the command replies the compact one.
  EXPECT_EQ(settings_file_text({false, true}), "{\n  \"fullscreen\": false,\n  \"reduce_motion\": true\n}");
  EXPECT_EQ(settings_json({true, false}), R"({"fullscreen":true,"reduce_motion":false})");
}

TEST(SettingsFile, DefaultsBeforeTheDataFolderIsRecorded) {
  TempDataHome home;
  write_text(home.data() / "settings.json", R"({"fullscreen":true})");
  // The file is there and valid, but with no folder recorded it isn't read.
  EXPECT_EQ(load_settings(), Settings{});
  EXPECT_EQ(format_app_error(store_settings({true, true}).error()), "settings aren't available yet");
}

struct ShellLog {
  std::vector<bool> fullscreen_calls;
  std::optional<std::string> refuse;
  ShellHooks hooks() {
    ShellHooks h;
    // The hook captures this, so the ShellLog must outlive the app that holds the hook. It reads
    // refuse at each call, which lets a test set a refusal after the app is made, and it records
    // refused calls too.
    h.set_fullscreen = [this](bool on) {
      fullscreen_calls.push_back(on);
      return refuse;
    };
    return h;
  }
};

TEST(SettingsCommands, SetWritesTheWholeFileThenAppliesFullscreen) {
  TempDataHome home;
  ShellLog shell;
  auto app = create_app(shell.hooks());
  setup_app(*app);
  EXPECT_TRUE(shell.fullscreen_calls.empty()) << "fullscreen off: the window is not touched at start";
  EXPECT_EQ(ok(*app, "get_settings"), R"({"fullscreen":false,"reduce_motion":false})");

  // The given object replaces the settings rather than merging into them: fullscreen is absent and
  // becomes false, and the unknown volume is neither stored nor returned.
  EXPECT_EQ(ok(*app, "set_settings", R"({"settings":{"reduce_motion":true,"volume":3}})"),
            R"({"fullscreen":false,"reduce_motion":true})");
  EXPECT_EQ(read_text(home.data() / "settings.json"), "{\n  \"fullscreen\": false,\n  \"reduce_motion\": true\n}");
  // Unlike start-up, a set calls the hook even when fullscreen is off and hasn't changed.
  EXPECT_EQ(shell.fullscreen_calls, std::vector<bool>{false});
  EXPECT_EQ(ok(*app, "get_settings"), R"({"fullscreen":false,"reduce_motion":true})");
  // No temporary file is left beside it.
  EXPECT_EQ(file_names(home.data()), std::vector<std::string>{"settings.json"});

  shell.refuse = "no window";
  // A refusal by the window doesn't fail the command: the new settings are stored and returned,
  // and the reason goes to the log only.
  EXPECT_EQ(ok(*app, "set_settings", R"({"settings":[true]})"), R"({"fullscreen":true,"reduce_motion":false})");
  EXPECT_EQ(read_text(home.data() / "settings.json"), "{\n  \"fullscreen\": true,\n  \"reduce_motion\": false\n}");
  EXPECT_NE(read_text(home.logs() / "app.log").find("] fullscreen: no window\n"), std::string::npos);
}

TEST(SettingsCommands, StartUpAppliesStoredFullscreen) {
  TempDataHome home;
  // Written before setup_app, which reads the stored flag and applies it once.
  write_text(home.data() / "settings.json", R"({"fullscreen":true})");
  ShellLog shell;
  auto app = create_app(shell.hooks());
  setup_app(*app);
  EXPECT_EQ(shell.fullscreen_calls, std::vector<bool>{true});
  // No window labelled "main": nothing happens.
  auto bare = create_app({});
  setup_app(*bare);
}

TEST(SettingsCommands, AFolderThatCannotBeCreatedIsAFileErrorAndTheWindowIsLeft) {
  TempDataHome home;
  // A path that leads through a regular file fails with "Not a directory" whatever the user's
  // rights, so the test also holds when run as root.
  write_text(home.root() / "blocker", "a file where a folder should be");
  ::setenv("XDG_DATA_HOME", (home.root() / "blocker").c_str(), 1);
  ShellLog shell;
  auto app = create_app(shell.hooks());
  setup_app(*app);
  EXPECT_EQ(err(*app, "set_settings", R"({"settings":{"fullscreen":true}})"), R"("file error: Not a directory")");
  // The file is written first, so a failed write ends the command before the window changes.
  EXPECT_TRUE(shell.fullscreen_calls.empty());
  EXPECT_EQ(ok(*app, "get_settings"), R"({"fullscreen":false,"reduce_motion":false})");
}

TEST(SettingsCommands, DamagedFileReadsAsDefaultsAndIsReplacedWhole) {
  TempDataHome home;
  write_text(home.data() / "settings.json", R"({"fullscreen":true,"fullscreen":true})");
  auto app = create_app({});
  setup_app(*app);
  EXPECT_EQ(ok(*app, "get_settings"), R"({"fullscreen":false,"reduce_motion":false})");
  EXPECT_EQ(ok(*app, "set_settings", R"({"settings":{"fullscreen":true}})"), R"({"fullscreen":true,"reduce_motion":false})");
  EXPECT_EQ(ok(*app, "get_settings"), R"({"fullscreen":true,"reduce_motion":false})");
}

// A folder where the file should be is read as no file, not as a crash of every command that
// reads the settings; storing them then fails as a file error.
TEST(SettingsCommands, AFolderInPlaceOfTheFileReadsAsDefaults) {
  TempDataHome home;
  std::filesystem::create_directories(home.data() / "settings.json");
  auto app = create_app({});
  setup_app(*app);
  EXPECT_EQ(ok(*app, "get_settings"), R"({"fullscreen":false,"reduce_motion":false})");
  EXPECT_NE(err(*app, "set_settings", R"({"settings":{"fullscreen":true}})"), "");
  // The failed set leaves nothing behind in memory either: the refused value isn't reported.
  EXPECT_EQ(ok(*app, "get_settings"), R"({"fullscreen":false,"reduce_motion":false})");
}

}  // namespace
}  // namespace quill::app
