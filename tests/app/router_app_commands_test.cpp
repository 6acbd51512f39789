// The main menu's commands: open_folder, quit_app; and the save files helpers.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "app/context.hpp"
#include "app/save_files.hpp"
#include "tests/app/router_fixture.hpp"

namespace quill::app {
namespace {
using namespace testing;

// Runs the folder and quit commands through the router against a private data home, with a shell
// that records calls instead of touching a desktop, then tries the save listing and the read-only
// opening directly on temporary files. Opener's hooks() hands create_app closures that write to
// its own fields, so a test acts through ok() or err() and then reads opened or exits. The
// closures hold a pointer to the Opener, so it is declared before the app and must neither move
// nor die while the app can still call it.
struct Opener {
  std::vector<fs::path> opened;
  // Empty means the opening succeeds; a text is the failure reason, which the command answers
  // after "file error: ".
  std::optional<std::string> refuse;
  int exits = 0;
  ShellHooks hooks() {
    ShellHooks h;
    h.open_path = [this](const fs::path& p) {
      // Recorded before the refusal is returned, so a refused opening counts in opened too.
      opened.push_back(p);
      return refuse;
    };
    h.request_exit = [this] { ++exits; };
    return h;
  }
};

TEST(AppCommands, OpenFolderCreatesThenOpensTheChosenFolder) {
  TempDataHome home;
  Opener shell;
  auto app = create_app(shell.hooks());
  setup_app(*app);
  EXPECT_EQ(ok(*app, "open_folder", R"({"kind":"logs"})"), "null");
  EXPECT_EQ(ok(*app, "open_folder", R"({"kind":"saves"})"), "null");
  EXPECT_EQ(shell.opened, (std::vector<fs::path>{home.logs(), home.data() / "saves"}));
  EXPECT_TRUE(fs::is_directory(home.logs()));
  EXPECT_TRUE(fs::is_directory(home.data() / "saves"));

  // The kind is matched exactly: wrong case, an empty text and a trailing space are refused, and
  // the size check below shows that none of them reached the shell.
  for (const char* kind : {R"({"kind":"Logs"})", R"({"kind":""})", R"({"kind":"saves "})"}) {
    EXPECT_EQ(err(*app, "open_folder", kind), R"("no such folder")") << kind;
  }
  EXPECT_EQ(shell.opened.size(), 2u);

  shell.refuse = "no file manager";
  EXPECT_EQ(err(*app, "open_folder", R"({"kind":"logs"})"), R"("file error: no file manager")");
  EXPECT_EQ(read_text(home.logs() / "app.log"), "") << "errors of the folder commands are not logged";
}

TEST(AppCommands, OpenFolderWithoutAnOpenerOrAFolderAnswersAnError) {
  TempDataHome home;
  auto app = create_app({});
  setup_app(*app);
  EXPECT_EQ(err(*app, "open_folder", R"({"kind":"logs"})"), R"("file error: no program is available to open folders")");

  Opener shell;
  auto blocked = create_app(shell.hooks());
  // A plain file stands where the data home should be, so no folder can be created under it and
  // the command fails before it gets to the opener.
  write_text(home.root() / "blocker", "a file where a folder should be");
  ::setenv("XDG_DATA_HOME", (home.root() / "blocker").c_str(), 1);
  EXPECT_EQ(err(*blocked, "open_folder", R"({"kind":"saves"})"), R"("file error: Not a directory")");

  ::unsetenv("XDG_DATA_HOME");
  // Copied before HOME is unset, as the pointer from getenv need not stay valid, and put back
  // afterwards for the later tests of the process.
  const std::string keep = std::getenv("HOME") ? std::getenv("HOME") : "";
  ::unsetenv("HOME");
  // The kind is unknown as well, yet the path error wins: the data folder is resolved before the
  // kind is looked at.
  EXPECT_EQ(err(*blocked, "open_folder", R"({"kind":"elsewhere"})"), R"("file error: unknown path")");
  if (!keep.empty()) ::setenv("HOME", keep.c_str(), 1);
  EXPECT_TRUE(shell.opened.empty());
}

TEST(AppCommands, QuitAsksTheShellToExit) {
  TempDataHome home;
  Opener shell;
  auto app = create_app(shell.hooks());
  EXPECT_EQ(ok(*app, "quit_app"), "null");
  EXPECT_EQ(shell.exits, 1);
  auto bare = create_app({});
  EXPECT_EQ(ok(*bare, "quit_app"), "null");
}

TEST(SaveFiles, OnlyExactSqliteFilesWithATextStem) {
  TempDataHome home;
  const fs::path saves = home.root() / "saves";
  EXPECT_TRUE(list_save_files(saves)->empty()) << "a missing folder lists nothing";
  for (const char* name : {"dynasty.sqlite", "dynasty.sqlite-wal", "dynasty.sqlite-shm", "upper.SQLITE", ".sqlite",
                           "two.dots.sqlite", "notes.txt", "bad\xff.sqlite", "plain"}) {
    write_text(saves / name, "x");
  }
  // The name fits the pattern, so just the check for a regular file can keep it out.
  fs::create_directories(saves / "folder.sqlite");
  const auto listed = list_save_files(saves);
  ASSERT_TRUE(listed.has_value());
  std::vector<std::string> ids;
  for (const auto& f : *listed) {
    ids.push_back(f.id);
    EXPECT_EQ(f.path, saves / (f.id + ".sqlite"));
  }
  // A folder is read in no fixed order, so the ids are sorted before the comparison.
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (std::vector<std::string>{"dynasty", "two.dots"})) << "a folder is no save";

  write_text(home.root() / "file", "x");
  auto not_folder = list_save_files(home.root() / "file");
  ASSERT_FALSE(not_folder.has_value());
  EXPECT_EQ(format_app_error(not_folder.error()), "file error: Not a directory");
}

TEST(SaveFiles, ReadOnlyConnectionRefusesWrites) {
  TempDataHome home;
  const fs::path file = home.root() / "a.sqlite";
  {
    // The block closes this writing connection before the file is opened again read-only.
    auto c = db::Connection::open(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    ASSERT_TRUE(c.has_value());
    ASSERT_TRUE(c->exec("CREATE TABLE t (x INTEGER); INSERT INTO t VALUES (1);").has_value());
  }
  auto ro = open_save_read_only(file);
  ASSERT_TRUE(ro.has_value());
  auto st = ro->prepare("SELECT x FROM t");
  ASSERT_TRUE(st.has_value());
  EXPECT_TRUE(*st->step());
  EXPECT_EQ(st->column_int64(0), 1);
  auto write = ro->exec("INSERT INTO t VALUES (2)");
  ASSERT_FALSE(write.has_value());
  EXPECT_EQ(write.error().message, "attempt to write a readonly database");
  auto missing = open_save_read_only(home.root() / "missing.sqlite");
  ASSERT_FALSE(missing.has_value());
  EXPECT_FALSE(fs::exists(home.root() / "missing.sqlite"));
}

}  // namespace
}  // namespace quill::app
