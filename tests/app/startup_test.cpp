// Start-up: resolving the data folder, moving a legacy folder over, and what the log says.
#include <gtest/gtest.h>

#include "app/context.hpp"
#include "app/data_folder.hpp"
#include "app/legacy_folder.hpp"
#include "tests/app/router_fixture.hpp"

namespace quill::app {
namespace {
using namespace testing;

// A legacy folder on another volume: it cannot be renamed into place (the staging folder,
// beside the data folder, still can).
std::error_code refuse_rename(const fs::path& from, const fs::path& to) {
  // The staging name is worked out from the destination, so it matches only when the data folder
  // is the target and its own staging folder the source. A legacy source gets the cross-device
  // error instead, which is what sends move_legacy_folder down its copying path.
  if (from.filename() != staging_folder(to).filename()) return std::make_error_code(std::errc::cross_device_link);
  return rename_folder(from, to);
}

// The log's messages, without their time stamps.
std::vector<std::string> log_messages(const TempDataHome& home) {
  std::vector<std::string> out;
  // The first "] " ends the time stamp, and the 2 steps over those two characters. Each line is
  // expected to hold it: without it, npos + 2 wraps to 1 and just one character would be cut.
  for (const auto& line : lines_of(read_text(home.logs() / "app.log"))) out.push_back(line.substr(line.find("] ") + 2));
  return out;
}

// The marker is plain text standing where a database would be, so a test can tell by reading it
// which legacy folder the data came from. The settings name only reduce_motion, which leaves
// fullscreen to its default.
void make_legacy(const fs::path& folder, std::string_view marker) {
  write_text(folder / "saves" / "dynasty.sqlite", marker);
  write_text(folder / "settings.json", R"({"reduce_motion":true})");
}

TEST(DataFolder, ResolvedFromXdgElseHome) {
  TempDataHome home;
  EXPECT_EQ(*resolve_data_folder(), home.data());
  EXPECT_EQ(*saves_dir(), home.data() / "saves");
  // HOME is copied into a string before setenv, because the pointer getenv returns may no longer
  // be valid once the environment changes.
  const std::string keep_home = std::getenv("HOME") ? std::getenv("HOME") : "";
  ::setenv("HOME", "/home/coach", 1);
  ::setenv("XDG_DATA_HOME", "relative/path", 1);
  // A relative XDG_DATA_HOME is passed over, not resolved against the working directory, so the
  // answer is the same as with the variable unset just below.
  EXPECT_EQ(*resolve_data_folder(), fs::path("/home/coach/.local/share/com.quillabend.cbb"));
  ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(*resolve_data_folder(), fs::path("/home/coach/.local/share/com.quillabend.cbb"));
  ::unsetenv("HOME");
  // With neither variable there is no folder to fall back on. The result is an error, not an empty
  // path, and saves_dir hands on the same one.
  EXPECT_EQ(format_app_error(resolve_data_folder().error()), "file error: unknown path");
  EXPECT_EQ(format_app_error(saves_dir().error()), "file error: unknown path");
  if (!keep_home.empty()) ::setenv("HOME", keep_home.c_str(), 1);
}

TEST(Startup, FirstStartMovesNothingAndSaysNothing) {
  TempDataHome home;
  auto app = create_app({});
  setup_app(*app);
  EXPECT_EQ(recorded_data_folder(), home.data());
  // Not even an empty log is created, so the existence of app.log can itself be used as a sign
  // that something was reported.
  EXPECT_FALSE(fs::exists(home.logs() / "app.log"));
}

TEST(Startup, OnlyTheFirstLegacyFolderIsMovedByRename) {
  TempDataHome home;
  make_legacy(home.root() / "com.quillabend.app", "first");
  make_legacy(home.root() / "com.quillabend.desktop", "second");
  auto app = create_app({});
  setup_app(*app);
  EXPECT_EQ(read_text(home.data() / "saves" / "dynasty.sqlite"), "first");
  EXPECT_FALSE(fs::exists(home.root() / "com.quillabend.app"));
  EXPECT_EQ(read_text(home.root() / "com.quillabend.desktop" / "saves" / "dynasty.sqlite"), "second");
  EXPECT_EQ(log_messages(home), std::vector<std::string>{"migrated saves from the previous data folder"});
  // The reply joins the moved file's reduce_motion with the default for fullscreen, so the
  // settings are read from the new place and missing keys are filled in.
  EXPECT_EQ(ok(*app, "get_settings"), R"({"fullscreen":false,"reduce_motion":true})");
}

TEST(Startup, TheSecondLegacyFolderIsUsedWhenTheFirstIsMissing) {
  TempDataHome home;
  make_legacy(home.root() / "com.quillabend.desktop", "second");
  // The first name exists here but is no directory. A bare existence check would stop at it and
  // never reach the second folder.
  write_text(home.root() / "com.quillabend.app", "a file, not a folder");
  EXPECT_EQ(move_legacy_folder(home.data()).outcome, MoveOutcome::Moved);
  EXPECT_EQ(read_text(home.data() / "saves" / "dynasty.sqlite"), "second");
}

TEST(Startup, AnExistingDataFolderIsNeverReplaced) {
  TempDataHome home;
  // This save has a different name from the legacy one, so a merge of the two folders would show
  // up as an extra dynasty.sqlite.
  write_text(home.data() / "saves" / "mine.sqlite", "mine");
  make_legacy(home.root() / "com.quillabend.app", "old");
  auto app = create_app({});
  setup_app(*app);
  EXPECT_TRUE(fs::exists(home.root() / "com.quillabend.app"));
  EXPECT_FALSE(fs::exists(home.data() / "saves" / "dynasty.sqlite"));
  EXPECT_FALSE(fs::exists(home.logs() / "app.log"));
}

TEST(Startup, WhenRenameFailsTheTreeIsCopiedThenTheLegacyFolderRemoved) {
  TempDataHome home;
  const fs::path legacy = home.root() / "com.quillabend.app";
  make_legacy(legacy, "copied");
  write_text(legacy / "logs" / "deep" / "nested.txt", "n");
  // The relative target is looked up beside the link, so the name reads the copied settings
  // whether the copy keeps a link or writes out the target's content.
  fs::create_symlink("settings.json", legacy / "link-to-settings");
  // The braces set only the rename operation; removal keeps its default, so the legacy folder can
  // really be deleted after the copy.
  const LegacyMove m = move_legacy_folder(home.data(), {refuse_rename});
  EXPECT_EQ(m.outcome, MoveOutcome::Moved) << m.error;
  EXPECT_EQ(read_text(home.data() / "saves" / "dynasty.sqlite"), "copied");
  EXPECT_EQ(read_text(home.data() / "logs" / "deep" / "nested.txt"), "n");
  EXPECT_EQ(read_text(home.data() / "link-to-settings"), R"({"reduce_motion":true})");
  EXPECT_FALSE(fs::exists(legacy));
  EXPECT_FALSE(fs::exists(staging_folder(home.data())));
}

TEST(Startup, ACopyThatFailsHalfWayIsLoggedAndFinishedAtTheNextStart) {
  TempDataHome home;
  const fs::path legacy = home.root() / "com.quillabend.app";
  make_legacy(legacy, "legacy");
  fs::create_symlink(legacy / "missing-target", legacy / "broken");  // copying it fails
  const LegacyMove m = move_legacy_folder(home.data(), {refuse_rename});
  ASSERT_EQ(m.outcome, MoveOutcome::Failed);
  EXPECT_EQ(m.error, "No such file or directory");
  EXPECT_FALSE(fs::exists(home.data())) << "nothing half-copied is in place";
  // The staging folder stays after the failure. It is what tells the next start that a move was
  // begun, even when a data folder has appeared by then.
  EXPECT_TRUE(fs::exists(staging_folder(home.data())));
  EXPECT_EQ(read_text(legacy / "saves" / "dynasty.sqlite"), "legacy");

  // The start-up logs the failure, which creates the data folder; the user plays on and
  // settings are written there.
  record_data_folder(home.data());
  append_app_log("data folder migration failed: " + m.error);
  // The same file name now exists in the data folder and in the legacy folder with different
  // content, which sets up the conflict checked after the next start.
  write_text(home.data() / "settings.json", R"({"fullscreen":true})");
  forget_data_folder_for_tests();

  // Next start: the cause is gone; the move is finished without losing what was written.
  fs::remove(legacy / "broken");
  // This start uses the default operations. The data folder already exists, which would normally
  // mean there is nothing to move; the staging folder left behind makes the difference.
  auto app = create_app({});
  setup_app(*app);
  EXPECT_EQ(read_text(home.data() / "saves" / "dynasty.sqlite"), "legacy");
  // The file already in the data folder wins over the legacy copy, which held only reduce_motion.
  // Only what is missing there may be filled in.
  EXPECT_EQ(read_text(home.data() / "settings.json"), R"({"fullscreen":true})");
  EXPECT_FALSE(fs::exists(legacy));
  EXPECT_FALSE(fs::exists(staging_folder(home.data())));
  EXPECT_EQ(log_messages(home), (std::vector<std::string>{"data folder migration failed: No such file or directory",
                                                          "migrated saves from the previous data folder"}));
  // And the start after that has nothing more to do.
  EXPECT_EQ(move_legacy_folder(home.data(), {refuse_rename}).outcome, MoveOutcome::Nothing);
}

TEST(Startup, ARenameAfterAnUnfinishedCopyLeavesNoStagingBehind) {
  TempDataHome home;
  make_legacy(home.root() / "com.quillabend.app", "first");
  make_legacy(home.root() / "com.quillabend.desktop", "second");
  // An earlier start copied part of the first legacy folder and could not log it.
  write_text(staging_folder(home.data()) / "saves" / "dynasty.sqlite", "half");

  // The default rename succeeds here, so the whole legacy folder goes into place and the half copy
  // is not needed.
  EXPECT_EQ(move_legacy_folder(home.data()).outcome, MoveOutcome::Moved);
  EXPECT_EQ(read_text(home.data() / "saves" / "dynasty.sqlite"), "first");
  EXPECT_FALSE(fs::exists(staging_folder(home.data())));
  // So the next start does not take the second legacy folder for an unfinished move.
  EXPECT_EQ(move_legacy_folder(home.data()).outcome, MoveOutcome::Nothing);
  EXPECT_EQ(read_text(home.root() / "com.quillabend.desktop" / "saves" / "dynasty.sqlite"), "second");
}

TEST(Startup, RemovalFailureAfterACompleteCopyIsReportedThoughTheDataIsInPlace) {
  TempDataHome home;
  const fs::path legacy = home.root() / "com.quillabend.app";
  make_legacy(legacy, "legacy");
  FolderOps ops;
  ops.rename = refuse_rename;
  // Only removal of the legacy folder is refused. Other paths go to remove_folder, so the staging
  // folder can still be cleared away.
  ops.remove = [](const fs::path& p) {
    if (p.filename() == "com.quillabend.app") return std::make_error_code(std::errc::device_or_resource_busy);
    return remove_folder(p);
  };
  const fs::path data = home.data();
  const LegacyMove m = move_legacy_folder(data, ops);
  // Failed therefore does not imply that the data folder is absent: the copy was put in place
  // before the removal was tried, and the error is the removal's.
  EXPECT_EQ(m.outcome, MoveOutcome::Failed);
  EXPECT_EQ(m.error, "Device or resource busy");
  EXPECT_EQ(read_text(data / "saves" / "dynasty.sqlite"), "legacy");
  EXPECT_TRUE(fs::exists(legacy));
  // With no staging folder beside it, the existing data folder counts as complete. That is why the
  // second call answers Nothing and does not try the removal again.
  EXPECT_FALSE(fs::exists(staging_folder(data)));
  // The data is in place, so the next start leaves the legacy folder alone.
  EXPECT_EQ(move_legacy_folder(data, ops).outcome, MoveOutcome::Nothing);
}

}  // namespace
}  // namespace quill::app
