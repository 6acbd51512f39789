// Writing and removing library folders: the checks before a write, the folder id, universes
// that would not read back, failed and concurrent writes, and removals that links cannot lead
// astray.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <barrier>
#include <thread>

#include "app/universes/folder_delete.hpp"
#include "app/universes/folder_read.hpp"
#include "app/universes/library_write.hpp"
#include "engine/universe/universe_csv.hpp"
#include "tests/app/universes_fixture.hpp"

namespace quill::app {
namespace {
using namespace testing;

// Shared ground for the write tests. The library path lies inside a temporary data home and is not
// created here, so a test can tell whether a refused write touched the disk at all.
class LibraryWrite : public ::testing::Test {
 protected:
  TempDataHome home;
  // Built from home, so it must stay declared after it: members are initialised in declaration
  // order.
  fs::path library = home.data() / "universes";

  // Turns a write into one comparable string. A write that should have been refused gives "written
  // to <id>", so the failed comparison shows where it went.
  std::string write_fault(const Universe& u) {
    auto r = write_universe_folder(library, u);
    return r ? "written to " + r->id : format_app_error(r.error());
  }
  // A failed write is recorded but doesn't stop the test. It returns an empty id, which then fails
  // the caller's comparison too.
  std::string written_id(const Universe& u) {
    auto r = write_universe_folder(library, u);
    EXPECT_TRUE(r) << (r ? "" : format_app_error(r.error()));
    return r ? r->id : std::string();
  }
};

TEST_F(LibraryWrite, WritesTheThreeFilesThatReadBackAsTheUniverse) {
  Universe u = small_universe("My League!! 2027");
  // The next four values differ from the fixture's to catch loss on the way back. The quote,
  // comma, line feed and carriage return would break a CSV cell that was not quoted.
  u.naming.final_four = "Last Four";
  u.programs[0].school = "Quote \"Q\", Comma";
  u.programs[1].city = "Line\nBreak";
  u.programs[2].nickname = "Carriage\rReturn";
  auto e = write_universe_folder(library, u);
  ASSERT_TRUE(e) << format_app_error(e.error());
  // The id is the name in lower case with the run "!! " turned into one hyphen, while the entry
  // keeps the name as typed.
  EXPECT_EQ(*e, (UniverseEntry{"my-league-2027", "My League!! 2027", std::nullopt, 8, 2, false}));

  const fs::path folder = library / "my-league-2027";
  // The exact list also proves that no temporary or lock file stays behind in the folder.
  EXPECT_EQ(entries_of(folder), (std::vector<std::string>{"conferences.csv", "programs.csv", "universe.json"}));
  EXPECT_EQ(read_text(folder / "programs.csv"), programs_csv(u.programs));
  EXPECT_EQ(read_text(folder / "conferences.csv"), "abbrev,name\nGLL,Great Lakes League\nSUN,Sun League\n");
  EXPECT_EQ(lines_of(read_text(folder / "universe.json")).size(), 20u);
  auto back = read_universe_folder(folder);
  ASSERT_TRUE(back) << back.error();
  EXPECT_EQ(*back, u);
}

TEST_F(LibraryWrite, RefusesBeforeWritingAnything) {
  Universe seven = small_universe("Seven");
  // The small universe has eight programs, the least allowed, so dropping one puts it just below
  // the limit.
  seven.programs.pop_back();
  // The slug takes nothing from these Greek letters, so the name would leave no folder id.
  Universe greek = small_universe("Ωμέγα");
  // This name and the next are taken although the library is empty: the check covers the shipped
  // universes as well as the folders.
  Universe builtin_name = small_universe("the hundred");
  Universe fictional = small_universe("Fictional D1");
  struct Case {
    Universe u;
    std::string want;
  } cases[] = {
      {seven, "7 programs; a universe needs 8 to 512"},
      {greek, "the universe name needs a letter or number"},
      {builtin_name, "a universe named \"the hundred\" already exists"},
      {fictional, "a universe named \"Fictional D1\" already exists"},
  };
  for (const auto& c : cases) EXPECT_EQ(write_fault(c.u), c.want) << c.u.name;
  EXPECT_TRUE(entries_of(library).empty());
}

TEST_F(LibraryWrite, AUniverseThatWouldNotReadBackIsRefused) {
  // Each passes the checks as given, but the CSV reader trims cells, so the written files
  // would read as a different, broken universe.
  Universe spaced_school = small_universe("Spaced School");
  // The leading space keeps this apart from "School 0" until the reader trims it, and then the two
  // collide.
  spaced_school.programs[1].school = " School 0";
  Universe spaced_abbrev = small_universe("Spaced Abbrev");
  spaced_abbrev.conferences[1].abbrev = " GLL";
  // The programs must follow the renamed conference. Otherwise they would name one that isn't
  // listed, and the case would no longer be about trimming.
  for (auto& p : spaced_abbrev.programs)
    if (p.conference == "SUN") p.conference = " GLL";
  struct Case {
    Universe u;
    std::string want;
  } cases[] = {
      {spaced_school, "School 0 is listed twice"},
      {spaced_abbrev, "two conferences use GLL"},
  };
  for (const auto& c : cases) {
    // The plain checks must pass first, or the refusal below would say nothing about the trial
    // read.
    ASSERT_TRUE(validate_universe(c.u)) << c.u.name;
    EXPECT_EQ(write_fault(c.u), c.want) << c.u.name;
  }
  EXPECT_FALSE(fs::exists(library)) << "nothing was written, not even the library folder";
}

TEST_F(LibraryWrite, TheFolderIdIsTheFirstFreeCandidateOfTheSlug) {
  // The id "builtin" is refused even in an empty library, so numbering starts at 2.
  EXPECT_EQ(written_id(small_universe("Builtin")), "builtin-2");
  write_text(library / "sample-league", "a plain file takes the id as well");
  EXPECT_EQ(written_id(small_universe("Sample League")), "sample-league-2");
  // A test that follows links reports a dangling one as absent, so the search for a free id has to
  // look at the entry itself.
  fs::create_symlink(home.root() / "nowhere", library / "sample-league-3");
  // The extra "!" makes a new name with the same slug. The plain file holds the bare id, a folder
  // holds 2 and the link holds 3, which leaves 4.
  EXPECT_EQ(written_id(small_universe("Sample League!")), "sample-league-4") << "a dangling link takes it too";
  // Names are compared without regard to case, so this one is refused outright and gets no
  // numbered id.
  EXPECT_EQ(write_fault(small_universe("SAMPLE league")), "a universe named \"SAMPLE league\" already exists");
  // Writing through the link would have created its target.
  EXPECT_FALSE(fs::exists(home.root() / "nowhere"));
}

// Replaces the file writer in write_universe_folder. It passes the other files through and fails
// on conferences.csv after putting half of it on disk, so the clean-up has a partial file to
// remove.
std::error_code fail_second_file(const FolderHandle& folder, std::string_view name, std::string_view text) {
  if (name == "conferences.csv") {
    (void)write_new_file_in(folder, name, text.substr(0, text.size() / 2));  // a half-written file
    return std::make_error_code(std::errc::no_space_on_device);
  }
  return write_new_file_in(folder, name, text);
}

TEST_F(LibraryWrite, AFailedWriteLeavesNoFolderSoARetryTakesTheSameId) {
  auto failed = write_universe_folder(library, small_universe("Retry Me"), fail_second_file);
  ASSERT_FALSE(failed);
  EXPECT_EQ(format_app_error(failed.error()), "file error: No space left on device");
  EXPECT_TRUE(entries_of(library).empty());
  // A leftover folder would push this retry to "retry-me-2".
  EXPECT_EQ(written_id(small_universe("Retry Me")), "retry-me");
}

TEST_F(LibraryWrite, ConcurrentWritersOfOneSlugEachGetAFolderOfTheirOwn) {
  // Below the name check: the folders themselves are created exclusively.
  constexpr int kWriters = 8;
  // Sized before the threads start, so each one stores into its own element and the vector never
  // reallocates under them.
  std::vector<std::string> ids(kWriters);
  std::barrier start(kWriters);
  std::vector<std::thread> threads;
  for (int i = 0; i < kWriters; ++i) {
    // The index is captured by value because the loop goes on changing i while the threads run.
    threads.emplace_back([&, i] {
      const std::vector<FolderFile> files = {{"universe.json", "{\"name\":\"W" + std::to_string(i) + "\"}"},
                                             {"programs.csv", small_programs_csv()}};
      // Holds the threads until the eighth arrives, so that the creations overlap as far as
      // possible.
      start.arrive_and_wait();
      auto id = create_universe_folder(library, "my-league", files);
      // An error text stored as the id fails the prefix check below, so a failed writer can't pass
      // unnoticed.
      ids[i] = id ? *id : format_app_error(id.error());
    });
  }
  for (auto& t : threads) t.join();
  std::set<std::string> distinct(ids.begin(), ids.end());
  EXPECT_EQ(distinct.size(), static_cast<std::size_t>(kWriters));
  for (int i = 0; i < kWriters; ++i) {
    EXPECT_TRUE(ids[i] == "my-league" || ids[i].starts_with("my-league-")) << ids[i];
    // Had two writers shared a folder, one of them would find the other's number in its file.
    EXPECT_EQ(read_text(library / ids[i] / "universe.json"), "{\"name\":\"W" + std::to_string(i) + "\"}");
  }
}

TEST_F(LibraryWrite, TwoSavesAtOnceOfOneSlugBothSurviveAndOfOneNameOnlyOne) {
  // The outcome depends on thread timing, so the race is run ten times from an empty library.
  for (int round = 0; round < 10; ++round) {
    fs::remove_all(library);
    std::array<Result<UniverseEntry, AppError>, 2> got;
    std::array<Universe, 2> us = {small_universe("My League"), small_universe("my league!")};
    // A barrier starts a new phase once both threads have arrived, so this one serves the second
    // pair as well.
    std::barrier start(2);
    std::thread a([&] { start.arrive_and_wait(); got[0] = write_universe_folder(library, us[0]); });
    std::thread b([&] { start.arrive_and_wait(); got[1] = write_universe_folder(library, us[1]); });
    a.join();
    b.join();
    ASSERT_TRUE(got[0] && got[1]) << round;
    // Either thread may win the plain id, so the ids are compared as a set.
    EXPECT_EQ((std::set<std::string>{got[0]->id, got[1]->id}), (std::set<std::string>{"my-league", "my-league-2"}));
    for (int i = 0; i < 2; ++i) EXPECT_EQ(read_universe_folder(library / got[i]->id)->name, us[i].name);

    fs::remove_all(library);
    // Both threads now save the same universe, so the name check and the creation must act as one
    // step: if both passed the check first, a second folder would appear.
    std::thread c([&] { start.arrive_and_wait(); got[0] = write_universe_folder(library, us[0]); });
    std::thread d([&] { start.arrive_and_wait(); got[1] = write_universe_folder(library, us[0]); });
    c.join();
    d.join();
    EXPECT_EQ(int(got[0].has_value()) + int(got[1].has_value()), 1) << "one name is written once";
    const auto& refused = got[0] ? got[1] : got[0];
    // If both writes succeeded there is no error to read. The count above has already reported
    // that.
    if (!refused) {
      EXPECT_EQ(format_app_error(refused.error()), "a universe named \"My League\" already exists");
    }
    EXPECT_EQ(entries_of(library), (std::vector<std::string>{"my-league"}));
  }
}

// The end of a pipe that the slow writer below signals on.
int slow_writer_signal = -1;

// Writes like the real writer, after telling the parent that the name check has passed and
// the folder exists, and after a pause long enough for the parent to check the name itself.
std::error_code slow_writer(const FolderHandle& folder, std::string_view name, std::string_view text) {
  // Runs for the first file only, since the descriptor is reset to -1 below. At that moment the
  // folder exists and is still empty.
  if (slow_writer_signal >= 0) {
    const char byte = 1;
    (void)!::write(slow_writer_signal, &byte, 1);
    ::close(slow_writer_signal);
    slow_writer_signal = -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
  return write_new_file_in(folder, name, text);
}

// The game and the command-line client on one data folder: while one process writes a
// universe, another writing the same name waits for it and is then refused; it never sees
// the first one's folder half-written and takes a second id beside it.
TEST_F(LibraryWrite, TwoProcessesWritingOneNameWriteItOnce) {
  // The pipe is made before the fork so that both processes hold its ends.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child leaves through _exit, so it runs no destructors of the fixture and none of the
  // checks meant for the parent.
  if (child == 0) {
    ::close(ready[0]);
    slow_writer_signal = ready[1];
    const auto r = write_universe_folder(library, small_universe("My League"), slow_writer);
    ::_exit(r ? 0 : 1);
  }
  ::close(ready[1]);
  char byte = 0;
  // The parent has closed its own write end, so a child that dies without signalling gives a read
  // of 0 here instead of a hang.
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  ::close(ready[0]);
  // Called while the child is in its pause. Without waiting, this write would find a folder with
  // no readable universe and could take "my-league-2".
  EXPECT_EQ(write_fault(small_universe("My League")), "a universe named \"My League\" already exists");
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(entries_of(library), (std::vector<std::string>{"my-league"}));
  EXPECT_EQ(read_universe_folder(library / "my-league")->name, "My League");
}

class LibraryDelete : public LibraryWrite {
 protected:
  // Gives "deleted" on success, so results and refusals fit in one table.
  std::string delete_fault(std::string_view id) {
    auto r = delete_universe_folder(library, id);
    return r ? "deleted" : format_app_error(r.error());
  }
};

TEST_F(LibraryDelete, RemovesAFolderOfTheThreeFiles) {
  // The contents are not a valid universe. Deletion goes by the file names, so a damaged folder
  // can still be removed.
  write_folder(library / "mine", {{"programs.csv", small_programs_csv()}, {"universe.json", "{}"}, {"conferences.csv", ""}});
  write_folder(library / "just-programs", {{"programs.csv", "x"}});
  EXPECT_EQ(delete_fault("mine"), "deleted");
  EXPECT_EQ(delete_fault("just-programs"), "deleted");
  EXPECT_TRUE(entries_of(library).empty());
}

TEST_F(LibraryDelete, RefusesAnythingElseAndDeletesNothing) {
  const std::vector<std::pair<std::string, std::string>> three = {
      {"programs.csv", "p"}, {"conferences.csv", "c"}, {"universe.json", "u"}};
  write_folder(library / "notes", three);
  write_text(library / "notes" / "notes.txt", "my notes");
  write_folder(library / "sub", three);
  fs::create_directory(library / "sub" / "old");
  write_folder(library / "cased", {{"Programs.csv", "p"}});
  // A link inside the folder and a folder that is a link: removing either must not reach
  // the files they point to.
  write_folder(home.root() / "precious", {{"programs.csv", "keep me"}});
  write_folder(library / "inner-link", {});
  // The link has an allowed name, so the name alone must not be enough: the entry has to be a
  // regular file.
  fs::create_symlink(home.root() / "precious" / "programs.csv", library / "inner-link" / "programs.csv");
  fs::create_directory_symlink(home.root() / "precious", library / "outer-link");
  write_text(library / "plain-file", "x");

  const std::string other_files = "that folder holds other files; remove it by hand";
  const std::string not_in = "that universe isn't in the library";
  // Ids that can't name a library folder, such as "..", "a/b" or "Notes", are turned down as not
  // in the library. "missing" and "plain-file" have a proper form, so their errors come from the
  // file system.
  struct Case {
    const char* id;
    std::string want;
  } cases[] = {
      {"notes", other_files},
      {"sub", other_files},
      {"cased", other_files},
      {"inner-link", other_files},
      {"outer-link", not_in},
      {"builtin", not_in},
      {"builtin-fifty", not_in},
      {"..", not_in},
      {"a/b", not_in},
      {"", not_in},
      {"Notes", not_in},
      {"missing", "file error: No such file or directory"},
      {"plain-file", "file error: Not a directory"},
  };
  for (const auto& c : cases) EXPECT_EQ(delete_fault(c.id), c.want) << c.id;

  // Three known files and one foreign entry: the refusal must come before the first removal, not
  // halfway through.
  EXPECT_EQ(entries_of(library / "notes").size(), 4u);
  EXPECT_EQ(entries_of(library / "sub").size(), 4u);
  EXPECT_EQ(read_text(home.root() / "precious" / "programs.csv"), "keep me");
  EXPECT_TRUE(fs::is_symlink(library / "outer-link"));
  EXPECT_TRUE(fs::is_symlink(library / "inner-link" / "programs.csv"));
}

}  // namespace
}  // namespace quill::app
