// The application log: entry form, rotation, silence before the record and on failure.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <regex>

#include "app/app_log.hpp"
#include "app/clock.hpp"
#include "tests/app/router_fixture.hpp"

namespace quill::app {
namespace {
using namespace testing;

// Times are Unix seconds in UTC. A time before the epoch is held at zero, so -86400 prints as
// 1970-01-01 and not 1969-12-31. 951782400 falls on a leap day, and 253402300799 is the last
// second that fits a four-digit year. A line break inside the text passes through unchanged, so
// one entry may span several lines.
TEST(LogEntry, FormatAndClock) {
  EXPECT_EQ(log_entry_text(1803650709, "migrated saves from the previous data folder"),
            "[2027-02-26 14:05:09 UTC] migrated saves from the previous data folder\n");
  EXPECT_EQ(log_entry_text(-86400, "before 1970"), "[1970-01-01 00:00:00 UTC] before 1970\n");
  EXPECT_EQ(log_entry_text(951782400, "two\nlines"), "[2000-02-29 00:00:00 UTC] two\nlines\n");
  EXPECT_EQ(utc_text(253402300799), "9999-12-31 23:59:59 UTC");
}

TEST(Log, NothingIsWrittenBeforeTheDataFolderIsRecorded) {
  TempDataHome home;
  append_app_log("too early");
  EXPECT_FALSE(fs::exists(home.data()));
  record_data_folder(home.data());
  record_data_folder(home.root() / "elsewhere");  // the first record stays
  append_app_log("now");
  // The match covers the whole file, so it also proves that the early entry was dropped, not kept
  // back and written once the folder was known.
  EXPECT_TRUE(std::regex_match(read_text(home.logs() / "app.log"),
                               std::regex(R"(\[\d{4}-\d\d-\d\d \d\d:\d\d:\d\d UTC\] now\n)")));
  EXPECT_FALSE(fs::exists(home.root() / "elsewhere"));
}

TEST(Log, RotatesOnlyPastOneMillionBytes) {
  struct Case {
    std::size_t size;
    bool rotates;
  };
  // The limit is tested against the size before the new entry: 999,999 bytes plus a 32-byte entry
  // ends above one million and still doesn't rotate. Exactly 1,000,000 stays too.
  for (const Case c : {Case{999'999, false}, Case{1'000'000, false}, Case{1'000'001, true}}) {
    // Each case needs a fresh home that has forgotten the previous record, because the first
    // recorded folder otherwise stays.
    TempDataHome home;
    record_data_folder(home.data());
    const std::string big(c.size, 'x');
    write_text(home.logs() / "app.log", big);
    // A single old log is kept, so a rotation replaces this text.
    write_text(home.logs() / "app.old.log", "older");
    append_app_log("entry");
    const std::string current = read_text(home.logs() / "app.log");
    if (c.rotates) {
      EXPECT_EQ(read_text(home.logs() / "app.old.log"), big) << c.size;
      EXPECT_EQ(current.substr(0, 1), "[") << c.size;
      // 26 bytes of bracketed time and space, 5 of "entry" and the newline make 32.
      EXPECT_EQ(current.size(), 32u) << c.size;
    } else {
      EXPECT_EQ(read_text(home.logs() / "app.old.log"), "older") << c.size;
      EXPECT_EQ(current.substr(0, c.size), big) << c.size;
      EXPECT_EQ(current.size(), c.size + 32) << c.size;
    }
  }
}

TEST(Log, ARotationThatFailsLosesTheEntryAndLeavesTheLog) {
  TempDataHome home;
  record_data_folder(home.data());
  const std::string big(1'000'001, 'x');
  write_text(home.logs() / "app.log", big);
  // Writing a file inside makes app.old.log a non-empty folder, which a rename of app.log can't
  // replace.
  write_text(home.logs() / "app.old.log" / "keep", "a folder that cannot be replaced");
  append_app_log("lost");
  // The oversized log doesn't take the entry either, so it can't grow while rotation keeps
  // failing.
  EXPECT_EQ(read_text(home.logs() / "app.log"), big);
}

TEST(Log, FailuresAreSilent) {
  TempDataHome home;
  // With a plain file at this path, no logs folder can be created below it.
  write_text(home.data(), "a file in place of the data folder");
  record_data_folder(home.data());
  append_app_log("nowhere to go");  // no throw, no folder
  EXPECT_EQ(read_text(home.data()), "a file in place of the data folder");

  TempDataHome other;
  record_data_folder(other.data());
  fs::create_directories(other.logs() / "app.log");  // cannot be opened for appending
  append_app_log("dropped");
  EXPECT_TRUE(fs::is_directory(other.logs() / "app.log"));
}

// A link planted at app.log is never followed: the file it points to stays as it was and
// nothing is written through it.
TEST(Log, NeverWritesThroughALink) {
  TempDataHome home;
  record_data_folder(home.data());
  write_text(home.root() / "elsewhere.txt", "untouched");
  fs::create_directories(home.logs());
  fs::create_symlink(home.root() / "elsewhere.txt", home.logs() / "app.log");
  append_app_log("entry");
  EXPECT_EQ(read_text(home.root() / "elsewhere.txt"), "untouched");
  // symlink_status looks at the link itself, so this shows it was neither replaced nor rotated
  // away.
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(home.logs() / "app.log")));
}

// Another process (here: another open of the folder, which the lock treats alike) holding the
// logs folder's lock keeps a rotation from starting until it lets go.
TEST(Log, RotationWaitsForAnotherProcessHoldingTheLock) {
  TempDataHome home;
  record_data_folder(home.data());
  const std::string big(1'000'001, 'x');
  write_text(home.logs() / "app.log", big);
  const int held = ::open(home.logs().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  // The async policy forces a real thread; a deferred call would report deferred below, never
  // timeout.
  auto writer = std::async(std::launch::async, [] { append_app_log("after the other"); });
  EXPECT_EQ(writer.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
  // Comparing inside EXPECT_TRUE keeps a failure from printing a megabyte of text.
  EXPECT_TRUE(read_text(home.logs() / "app.log") == big) << "rotated while another process held the lock";
  ::close(held);
  // Closing the descriptor released the lock; waiting here makes sure the append is complete
  // before the files are read.
  writer.get();
  EXPECT_TRUE(read_text(home.logs() / "app.old.log") == big);
  EXPECT_NE(read_text(home.logs() / "app.log").find("] after the other\n"), std::string::npos);
}

}  // namespace
}  // namespace quill::app
