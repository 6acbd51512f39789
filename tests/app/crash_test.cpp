// Crash reports: their text, their file names, pruning, the acknowledgement, the commands,
// and the crash hook for escaped exceptions and fatal signals.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <regex>

#include "app/clock.hpp"
#include "app/context.hpp"
#include "app/crash_hook.hpp"
#include "app/crash_report.hpp"
#include "tests/app/router_fixture.hpp"

namespace quill::app {
namespace {
using namespace testing;

// The report is a fixed head of lines, a blank line, then the detail with a newline after it. The
// real platform name is compared, so this test holds only on 64-bit x86 Linux.
TEST(CrashReport, TextHasSixPartsAndNamesTheRealSystem) {
  EXPECT_EQ(system_text(), "linux x86_64");
  EXPECT_EQ(crash_report_text_at(1803650709, "UI error", "boom", "at App\nat Root"),
            "Quillabend: College Basketball 0.1.0\nUI error: boom\nWhen: 2027-02-26 14:05:09 UTC\n"
            "System: linux x86_64\n\nat App\nat Root\n");
  // A time before 1970 is shown as the epoch itself, not as 23:59:55 of the day before. An empty
  // detail still gets its newline, which is why the text ends in three of them.
  EXPECT_EQ(crash_report_text_at(-5, "Panic", "m", ""),
            "Quillabend: College Basketball 0.1.0\nPanic: m\nWhen: 1970-01-01 00:00:00 UTC\nSystem: linux x86_64\n\n\n");
}

TEST(CrashReport, WhichNamesAreReports) {
  // The time is what follows "crash-" once one extension and one numeric suffix are set aside, so
  // "crash-12-3.txt" gives 12, while "crash-12.tar.gz" still has "12.tar" left and is refused. A
  // leading plus is accepted; a space, a second dash or a capital C is not. The largest 64-bit
  // value passes and one more is refused instead of wrapping round to 0.
  const std::pair<const char*, std::optional<std::uint64_t>> cases[] = {
      {"crash-12.txt", 12},
      {"crash-12", 12},
      {"crash-+12.txt", 12},
      {"crash-12-3.txt", 12},
      {"crash-12.log", 12},
      {"crash-18446744073709551615.txt", 18446744073709551615ULL},
      {"crash-18446744073709551616.txt", std::nullopt},
      {"crash-abc.txt", std::nullopt},
      {"crash-.txt", std::nullopt},
      {"crash-12.tar.gz", std::nullopt},
      {"crash-+.txt", std::nullopt},
      {"crash--12.txt", std::nullopt},
      {"crash- 12.txt", std::nullopt},
      {"Crash-12.txt", std::nullopt},
      {".crash-12", std::nullopt},
      {"acknowledged", std::nullopt},
      {"..", std::nullopt},
      {"crash-\xff.txt", std::nullopt},
  };
  for (const auto& [name, time] : cases) EXPECT_EQ(crash_file_time(name), time) << name;
}

TEST(CrashReport, SameSecondGetsNumberedNamesAndTheTenNewestStay) {
  TempDataHome home;
  record_data_folder(home.data());
  // Old reports from "earlier" seconds, some with names that are never reports.
  for (int i = 1; i <= 9; ++i) write_text(home.logs() / fmt::format("crash-{}.txt", i), "old");
  // Names that carry no time must neither count towards the ten kept nor be deleted by the
  // pruning.
  for (const char* other : {"crash-abc.txt", "crash-.txt", "crash-12.tar.gz", "notes.txt"}) {
    write_text(home.logs() / other, "x");
  }
  // Three in a row, normally within one second: the later names carry -1 and -2.
  std::vector<fs::path> written;
  for (int i = 0; i < 3; ++i) {
    auto p = save_crash_report(fmt::format("report {}", i));
    ASSERT_TRUE(p.has_value()) << format_app_error(p.error());
    written.push_back(*p);
  }
  // The clock is real here, so a second may tick over between the saves. The suffixes are checked
  // only when the first and the last report carry the same time.
  if (crash_file_time(written[0].filename().string()) == crash_file_time(written[2].filename().string())) {
    const std::string n = std::to_string(*crash_file_time(written[0].filename().string()));
    EXPECT_EQ(written[0].filename(), "crash-" + n + ".txt");
    EXPECT_EQ(written[1].filename(), "crash-" + n + "-1.txt");
    EXPECT_EQ(written[2].filename(), "crash-" + n + "-2.txt");
  }
  // Nine old reports and three new ones make twelve, so crash-1 and crash-2 go. The listing runs
  // from oldest to newest, which puts crash-3 in front and the last report written at the back.
  const auto reports = list_crash_files(home.logs());
  ASSERT_EQ(reports.size(), 10u);
  EXPECT_EQ(reports.front().path.filename(), "crash-3.txt") << "the oldest two were pruned";
  EXPECT_EQ(read_text(reports.back().path), "report 2");
  for (const char* other : {"crash-abc.txt", "crash-.txt", "crash-12.tar.gz", "notes.txt"}) {
    EXPECT_TRUE(fs::exists(home.logs() / other)) << other;
  }
}

// Fourteen reports in one second: each later one lists as newer than the last, so pruning
// keeps the ten written last and the newest is the one offered.
TEST(CrashReport, BurstWithinOneSecondKeepsTheTenNewest) {
  TempDataHome home;
  auto app = create_app({});
  setup_app(*app);
  // The destructor lets the clock go even when an ASSERT leaves the test early; otherwise later
  // tests in this process would keep running at the pinned time.
  struct Pinned {
    Pinned() { pin_clock_for_tests(1803650709); }
    ~Pinned() { pin_clock_for_tests(std::nullopt); }
  } pinned;
  std::vector<fs::path> written;
  for (int i = 0; i < 14; ++i) {
    auto p = save_crash_report(fmt::format("report {}", i));
    ASSERT_TRUE(p.has_value()) << format_app_error(p.error());
    written.push_back(*p);
  }
  std::vector<std::string> texts;
  for (const auto& f : list_crash_files(home.logs())) texts.push_back(read_text(f.path));
  // Reports 0 to 3 are gone. From the eleventh save on, the name without a suffix is free again,
  // but taking it would list the new report as the oldest of its second and make it the next to be
  // pruned.
  EXPECT_EQ(texts, (std::vector<std::string>{"report 4", "report 5", "report 6", "report 7", "report 8", "report 9",
                                             "report 10", "report 11", "report 12", "report 13"}));
  // The suffix goes on from the highest one present, so the fourteenth report gets 13 although
  // lower numbers have been freed.
  EXPECT_EQ(written.back().filename(), "crash-1803650709-13.txt");
  EXPECT_TRUE(fs::exists(written.back()));
  EXPECT_EQ(ok(*app, "last_crash"), R"({"time":1803650709,"report":"report 13"})");
}

// A disk that fills up during the write: the command fails and no report, whole or partial,
// is left in the folder.
TEST(CrashReport, FailedWriteLeavesNoFile) {
  TempDataHome home;
  record_data_folder(home.data());
  fs::create_directories(home.logs());
  // Past this size a write fails as on a full disk (EFBIG instead of the signal).
  auto* old_handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit old_limit{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old_limit), 0);
  rlimit small = old_limit;
  // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise the
  // soft one again afterwards.
  small.rlim_cur = 64;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // With 4096 bytes against a limit of 64, the start of the text can reach the disk before the
  // write fails. That partial file is what must be removed.
  auto p = save_crash_report(std::string(4096, 'x'));
  ::setrlimit(RLIMIT_FSIZE, &old_limit);
  std::signal(SIGXFSZ, old_handler);
  // The limit and the signal handler belong to the whole process, so both are put back before this
  // check: a failing ASSERT returns at once and would leave later tests unable to write more than
  // 64 bytes to a file.
  ASSERT_FALSE(p.has_value());
  EXPECT_EQ(format_app_error(p.error()), "file error: File too large");
  EXPECT_EQ(file_names(home.logs()), std::vector<std::string>{});
}

TEST(CrashReport, ListingOrdersEqualTimesAsWritten) {
  TempDataHome home;
  // The suffix is compared as a number, so 10 comes after 2, where plain text order would put it
  // before. A name without a suffix comes ahead of the suffixed ones of its second.
  for (const char* n : {"crash-5-2.txt", "crash-5.txt", "crash-4.txt", "crash-5-10.txt", "crash-5-1.txt", "crash-+5"}) {
    write_text(home.logs() / n, n);
  }
  std::vector<std::string> names;
  for (const auto& f : list_crash_files(home.logs())) names.push_back(f.path.filename().string());
  EXPECT_EQ(names, (std::vector<std::string>{"crash-4.txt", "crash-+5", "crash-5.txt", "crash-5-1.txt", "crash-5-2.txt",
                                             "crash-5-10.txt"}));
  // A folder that does not exist gives an empty list, not an error.
  EXPECT_TRUE(list_crash_files(home.root() / "nowhere").empty());
}

class CrashCommands : public ::testing::Test {
 protected:
  // The temporary home is declared before the app, so it is in place when the app is created and
  // is removed only after the app is gone.
  TempDataHome home;
  std::shared_ptr<AppContext> app = create_app({});
  void SetUp() override { setup_app(*app); }
};

TEST_F(CrashCommands, LastCrashOffersOnlyReportsNewerThanTheAcknowledgement) {
  EXPECT_EQ(ok(*app, "last_crash"), "null");
  write_text(home.logs() / "crash-100.txt", "first");
  write_text(home.logs() / "crash-200.txt", "second");
  struct Case {
    const char* acknowledged;  // null: no file
    const char* expected;
  };
  // A report is offered only if its time is greater than the acknowledged one, so 200 against 200
  // gives null. Surrounding white space and a leading plus are tolerated. Text that is no unsigned
  // 64-bit number, such as "2e2", "-1" or an overflowing value, counts as no acknowledgement, so a
  // damaged file shows a report again instead of hiding it.
  const Case cases[] = {
      {nullptr, R"({"time":200,"report":"second"})"},
      {"199", R"({"time":200,"report":"second"})"},
      {"200", "null"},
      {" \n200\r\n", "null"},
      {"+200", "null"},
      {"201", "null"},
      {"", R"({"time":200,"report":"second"})"},
      {"2e2", R"({"time":200,"report":"second"})"},
      {"-1", R"({"time":200,"report":"second"})"},
      {"99999999999999999999", R"({"time":200,"report":"second"})"},
  };
  for (const auto& c : cases) {
    // Each case starts without the file, so the text of the case before cannot leak in. Removing a
    // file that is absent is no error.
    fs::remove(home.logs() / "acknowledged");
    if (c.acknowledged) write_text(home.logs() / "acknowledged", c.acknowledged);
    EXPECT_EQ(ok(*app, "last_crash"), c.expected) << (c.acknowledged ? c.acknowledged : "(none)");
  }
}

TEST_F(CrashCommands, ReportThatCannotBeReadAsTextIsOfferedEmpty) {
  // The byte 0xff never occurs in valid UTF-8. The crash is still offered with its time, only
  // without its text.
  write_text(home.logs() / "crash-300.txt", "bad \xff bytes");
  EXPECT_EQ(ok(*app, "last_crash"), R"({"time":300,"report":""})");
}

TEST_F(CrashCommands, DismissThenReportInTheSameSecondIsNotOffered) {
  EXPECT_EQ(ok(*app, "dismiss_crash"), "null");
  // Dismissing stores the current second as bare digits, whether or not there is a report to
  // dismiss.
  const std::string acknowledged = read_text(home.logs() / "acknowledged");
  EXPECT_TRUE(std::regex_match(acknowledged, std::regex(R"(\d+)"))) << acknowledged;
  // The answer is a JSON string, so the pattern looks for a backslash followed by n where the
  // report itself has a line break.
  const auto report = ok(*app, "report_crash", R"({"message":"Cannot read x","detail":""})");
  EXPECT_TRUE(std::regex_match(report, std::regex(R"re("Quillabend: College Basketball 0\.1\.0\\nUI error: Cannot read x\\nWhen: \d{4}-\d\d-\d\d \d\d:\d\d:\d\d UTC\\nSystem: linux x86_64\\n\\n\\n")re")))
      << report;
  const auto newest = list_crash_files(home.logs()).back();
  // If the second ticked over after the dismissal, the report really is newer and would be
  // offered, so null is expected only when the two times are equal.
  if (std::to_string(newest.time) == acknowledged) {
    EXPECT_EQ(ok(*app, "last_crash"), "null");
  }
  write_text(home.logs() / fmt::format("crash-{}.txt", std::stoull(acknowledged) + 1), "later");
  EXPECT_EQ(ok(*app, "last_crash"), fmt::format(R"({{"time":{},"report":"later"}})", std::stoull(acknowledged) + 1));
}

TEST(CrashCommandsUnavailable, BeforeTheDataFolderIsKnown) {
  TempDataHome home;
  ::unsetenv("XDG_DATA_HOME");
  const char* saved_home = std::getenv("HOME");
  // The value is copied because the pointer from getenv may no longer be valid once the variable
  // is unset.
  const std::string keep = saved_home ? saved_home : "";
  ::unsetenv("HOME");
  auto app = create_app({});
  setup_app(*app);
  // HOME is back before the first command runs, yet the commands below still find no folder: it is
  // settled during setup, not looked up at each call.
  if (!keep.empty()) ::setenv("HOME", keep.c_str(), 1);
  EXPECT_EQ(err(*app, "report_crash", R"({"message":"m","detail":"d"})"), R"("logs aren't available yet")");
  EXPECT_EQ(err(*app, "dismiss_crash"), R"("logs aren't available yet")");
  // What only reads or logs carries on without a folder, giving null or the default settings,
  // while commands that must store something report an error.
  EXPECT_EQ(ok(*app, "last_crash"), "null");
  EXPECT_EQ(ok(*app, "log_error", R"({"message":"x"})"), "null");
  EXPECT_EQ(err(*app, "set_settings", R"({"settings":{}})"), R"("settings aren't available yet")");
  EXPECT_EQ(ok(*app, "get_settings"), R"({"fullscreen":false,"reduce_motion":false})");
  EXPECT_FALSE(crash_hook_installed());
}

TEST(CrashCommandsUnwritable, LogsFolderThatCannotBeCreated) {
  TempDataHome home;
  // With a plain file where the data folder belongs, no logs folder can be created below it, and
  // the system answers "Not a directory".
  write_text(home.data(), "a file in place of the data folder");
  auto app = create_app({});
  setup_app(*app);
  EXPECT_EQ(err(*app, "report_crash", R"({"message":"m","detail":"d"})"), R"("file error: Not a directory")");
  EXPECT_EQ(err(*app, "dismiss_crash"), R"("file error: Not a directory")");
  EXPECT_EQ(ok(*app, "last_crash"), "null");
  EXPECT_EQ(ok(*app, "log_error", R"({"message":"x"})"), "null");
}

TEST(CrashHook, ReportOfAPanicNamesThreadPlaceAndStack) {
  TempDataHome home;
  record_data_folder(home.data());
  // Until the hook is installed a panic leaves no file, even though the data folder is already
  // known.
  log_panic("nothing written before the hook", std::nullopt);
  EXPECT_TRUE(file_names(home.logs()).empty());
  install_crash_hook();
  const auto here = std::source_location::current();
  // A fresh thread has no name and is reported as "unnamed". Joining it makes sure its report is
  // finished before the next one and before the listing.
  std::thread([&] { log_panic("fewer than five players", here); }).join();
  set_thread_name("loader");
  log_panic("named", std::nullopt);
  // The name is cleared again so that it does not stay on the thread that runs the later tests.
  set_thread_name("");
  const auto reports = list_crash_files(home.logs());
  ASSERT_EQ(reports.size(), 2u);
  const std::vector<std::string> texts{read_text(reports[0].path), read_text(reports[1].path)};
  const std::string at = fmt::format("At: {}:{}\n", here.file_name(), here.line());
  // The reports are told apart by their message, not by their position. Both flags must be set, so
  // two reports of the same panic would not pass.
  bool saw_worker = false;
  bool saw_named = false;
  for (const auto& t : texts) {
    if (t.find("Panic: fewer than five players\n") != std::string::npos) {
      saw_worker = true;
      // Only the start of frame 0 is compared, since the frames themselves differ between builds.
      EXPECT_NE(t.find("\n\nThread: unnamed\n" + at + "\n  0: "), std::string::npos) << t;
    } else {
      saw_named = true;
      EXPECT_NE(t.find("\n\nThread: loader\nAt: unknown\n\n  0: "), std::string::npos) << t;
    }
  }
  EXPECT_TRUE(saw_worker && saw_named);
  EXPECT_FALSE(fs::exists(home.logs() / "app.log"));
}

TEST(CrashHookDeathTest, FatalSignalWritesAReportThenEndsTheProcessByThatSignal) {
  TempDataHome home;
  // The statement runs in a child process, so the recorded folder, the hook and the signal stay
  // out of this one. The report the child writes to disk remains and is read below.
  EXPECT_EXIT(
      {
        // The hook hands the signal on to the handler that was in force before it. Under
        // AddressSanitizer that is the sanitizer's own, which reports and exits with a code of
        // its own; starting from the default action, as an ordinary build does, makes the
        // process end by the signal in both builds.
        std::signal(SIGSEGV, SIG_DFL);
        record_data_folder(home.data());
        install_crash_hook();
        std::raise(SIGSEGV);
      },
      ::testing::KilledBySignal(SIGSEGV), "");
  const auto reports = list_crash_files(home.logs());
  ASSERT_EQ(reports.size(), 1u);
  const std::string text = read_text(reports[0].path);
  // The pattern ends at the blank line before the stack, whose content varies. A signal carries no
  // source position, hence "At: unknown".
  EXPECT_TRUE(std::regex_search(text, std::regex(R"(^Quillabend: College Basketball 0\.1\.0\nPanic: fatal signal SIGSEGV\nWhen: \d{4}-\d\d-\d\d \d\d:\d\d:\d\d UTC\nSystem: linux x86_64\n\nThread: main\nAt: unknown\n\n)")))
      << text;
}

}  // namespace
}  // namespace quill::app
