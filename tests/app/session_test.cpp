// The session's shared steps: no save, logged and unlogged errors, the game row readers, and
// a command body that fails abnormally in the middle of a transaction.
#include <gtest/gtest.h>

#include "app/command_table.hpp"
#include "app/context.hpp"
#include "app/tables/game.hpp"
#include "app/run_command.hpp"
#include "app/session.hpp"
#include "common/panic.hpp"
#include "tests/app/router_fixture.hpp"

namespace quill::app {
namespace {
using namespace testing;

// Runs commands and session helpers against an in-memory database and checks the replies, the
// stored rows, app.log and the panic report files. The fixture tests that need a save put one into
// the session with open_memory_save, then reach it through with_open_save or run_command; the game
// row tests hand a bare connection to the readers. An in-memory database lives only as long as its
// connection, so the connection itself is moved into the save. Every fixture test has its own data
// folder and app, which lets it expect an exact log and an exact number of reports.
db::Connection memory_save(std::string_view game_row_sql = "") {
  auto c = db::Connection::open_memory();
  // The ASSERT_ macros return void, so a function that returns a value has to use EXPECT_.
  EXPECT_TRUE(c.has_value());
  // Without STRICT, so that a test can store a value of the wrong type.
  EXPECT_TRUE(c->exec("CREATE TABLE game (id INTEGER PRIMARY KEY, name TEXT DEFAULT 'L', seed INTEGER, "
                      "created_at TEXT DEFAULT 't', year INTEGER, phase TEXT, user_program_id INTEGER, "
                      "transfers_enabled INTEGER DEFAULT 0, recruiting_week INTEGER, signing_wave INTEGER DEFAULT 0, "
                      "universe TEXT, rules TEXT, naming TEXT);"
                      "CREATE TABLE notes (body TEXT NOT NULL);")
                  .has_value());
  // With no SQL the game table exists but is empty, so a reader meets a missing row and not a
  // missing table.
  if (!game_row_sql.empty()) {
    EXPECT_TRUE(c->exec(game_row_sql).has_value());
  }
  return std::move(c).value();
}

void open_memory_save(Session& s, std::string_view game_row_sql = "") {
  // Assigning replaces whatever save the session held, with its connection and its pending
  // unlocks.
  s.save = OpenSave{"test", {}, {}, {}, memory_save(game_row_sql)};
}

// Counts over the session's own connection, which also sees rows of a transaction still open
// there. A count of 0 therefore means rolled back only together with the check that no transaction
// is open. COUNT(*) yields one row even for an empty table, so the step must succeed.
std::int64_t count_notes(Session& s) {
  auto st = s.save->connection.prepare("SELECT COUNT(*) FROM notes");
  EXPECT_TRUE(st.has_value());
  EXPECT_TRUE(*st->step());
  return st->column_int64(0);
}

class SessionTest : public ::testing::Test {
 protected:
  // Declared before app, so that it is constructed first and destroyed last: the app never
  // outlives its data folder.
  TempDataHome home;
  std::shared_ptr<AppContext> app = create_app({});
  void SetUp() override { setup_app(*app); }
  std::string log_text() const { return read_text(home.logs() / "app.log"); }
};

TEST_F(SessionTest, WithoutASaveTheBodyNeverRunsAndNothingIsLogged) {
  bool ran = false;
  auto r = with_open_save(app->session, [&](OpenSave&) -> Result<int, AppError> {
    ran = true;
    return 1;
  });
  ASSERT_FALSE(r.has_value());
  EXPECT_EQ(format_app_error(r.error()), "no save is open");
  // The error alone would not prove that the body was skipped, hence the flag.
  EXPECT_FALSE(ran);
  EXPECT_EQ(log_text(), "");
}

TEST_F(SessionTest, OnlyDatabaseFileAndDamagedErrorsAreLogged) {
  open_memory_save(app->session);
  struct Case {
    AppError error;
    bool logged;
  };
  const Case cases[] = {
      {AppError::database("disk I/O error"), true},
      {AppError::file("Permission denied"), true},
      {AppError::damaged("unknown phase 'x'"), true},
      {AppError::refusal("choose a program first"), false},
      {AppError::message("only 3 scouts left"), false},
      {AppError::program_chosen(), false},
      {AppError::newer_save(), false},
  };
  // Built in the same loop that provokes the errors, so the final comparison checks the order of
  // the log lines as well as their text, and an unlogged kind that left a line would break it.
  std::string expected_log;
  for (const auto& c : cases) {
    auto r = with_open_save(app->session, [&](OpenSave&) -> Result<int, AppError> { return unexpected(c.error); });
    ASSERT_FALSE(r.has_value());
    if (c.logged) expected_log += format_app_error(c.error) + "\n";
  }
  std::string stripped;
  // Cuts each line after its first "] ", which drops the varying prefix and keeps the message. On
  // a line without that mark npos + 2 wraps round to 1, so only one character is lost and the
  // comparison still fails.
  for (const auto& line : lines_of(log_text())) stripped += line.substr(line.find("] ") + 2) + "\n";
  EXPECT_EQ(stripped, expected_log);
}

TEST(AppErrorText, EveryVariantHasItsText) {
  const std::pair<AppError, std::string> cases[] = {
      {AppError(db::no_rows_error()), "database error: Query returned no rows"},
      {AppError::file(std::make_error_code(std::errc::permission_denied)), "file error: Permission denied"},
      {AppError::no_save_open(), "no save is open"},
      {AppError::save_exists("My Save"), "a save named \"My Save\" already exists"},
      {AppError::bad_save_name(), "save name needs at least one letter or number"},
      {AppError::no_coach_name(), "enter a first and last name"},
      {AppError::program_chosen(), "this save already has a program"},
      {AppError::refusal("choose a program first"), "choose a program first"},
      {AppError::damaged("unknown phase 'x'"), "save file is damaged: unknown phase 'x'"},
      {AppError::message("a field of 20 isn't supported"), "a field of 20 isn't supported"},
      {AppError::newer_save(), "this save was made by a newer version of the game and is open read-only"},
  };
  for (const auto& [e, text] : cases) EXPECT_EQ(format_app_error(e), text);
  // The JSON form adds outer quotes and escapes every inner one, both the pair around the name and
  // the one inside it.
  EXPECT_EQ(error_to_string(AppError::save_exists("a\"b")), R"("a save named \"a\"b\" already exists")");
}

TEST(GameRow, ReadsTheRowAndTurnsFaultsIntoTheirErrors) {
  struct Case {
    const char* label;
    const char* row_sql;
    std::string expected;
  };
  // The expected text is seed, year, phase number and program, so the first case also pins
  // 'recruiting' to 6 and the second 'development' to 8. The reader looks for id 1 alone, which is
  // why a row with id 2 counts as none, and phase names are case-sensitive.
  const Case cases[] = {
      {"ok", "INSERT INTO game (id, seed, year, phase, user_program_id, recruiting_week) VALUES (1, -5, 2027, 'recruiting', NULL, 3)", "-5 2027 6 none"},
      {"with program", "INSERT INTO game (id, seed, year, phase, user_program_id, recruiting_week) VALUES (1, 9, 2030, 'development', 12, 0)", "9 2030 8 12"},
      {"no row", "", "database error: Query returned no rows"},
      {"row of another id", "INSERT INTO game (id, seed, year, phase, user_program_id, recruiting_week) VALUES (2, 1, 2027, 'preseason', NULL, 0)",
       "database error: Query returned no rows"},
      {"unknown phase", "INSERT INTO game (id, seed, year, phase, user_program_id, recruiting_week) VALUES (1, 1, 2027, 'Preseason', NULL, 0)",
       "save file is damaged: unknown phase 'Preseason'"},
  };
  for (const auto& c : cases) {
    auto conn = memory_save(c.row_sql);
    auto r = load_game_row(conn);
    const std::string got =
        r ? fmt::format("{} {} {} {}", r->seed, r->year, static_cast<int>(r->phase),
                        r->user_program_id ? std::to_string(*r->user_program_id) : "none")
          : format_app_error(r.error());
    EXPECT_EQ(got, c.expected) << c.label;
  }
  // SQLite keeps 'abc' as text in an INTEGER column because it can't be converted. A wrong type is
  // a Database error, while a well-typed but unknown phase is reported as damage.
  auto typed = memory_save("INSERT INTO game (id, seed, year, phase, user_program_id, recruiting_week) VALUES (1, 'abc', 2027, 'preseason', NULL, 0)");
  auto r = load_game_row(typed);
  ASSERT_FALSE(r.has_value());
  EXPECT_EQ(r.error().kind, AppError::Kind::Database);
}

TEST(GameRow, RecruitingWeekMustFit32Bits) {
  auto ok_conn = memory_save("INSERT INTO game (id, seed, year, phase, user_program_id, recruiting_week) VALUES (1, 1, 2027, 'recruiting', NULL, 4)");
  EXPECT_EQ(*load_recruiting_week(ok_conn), 4);
  auto none = memory_save();
  EXPECT_EQ(format_app_error(load_recruiting_week(none).error()), "database error: Query returned no rows");
  // 4294967296 is 2^32, whose low 32 bits are all zero: plain narrowing would pass it off as week
  // 0 instead of failing.
  auto big = memory_save("INSERT INTO game (id, seed, year, phase, user_program_id, recruiting_week) VALUES (1, 1, 2027, 'recruiting', NULL, 4294967296)");
  EXPECT_EQ(load_recruiting_week(big).error().kind, AppError::Kind::Database);
}

// A body that writes inside a transaction it opened itself and then fails abnormally.
CommandResult throws_mid_transaction(Session& s, const Args&) {
  // The transaction is opened with plain SQL, so no db::Transaction object owns it and the body
  // leaves it open. Ending it is up to the code that called the body.
  return answer(with_open_save(s, [](OpenSave& save) -> Result<Json, AppError> {
    (void)save.connection.exec("BEGIN DEFERRED");
    (void)save.connection.exec("INSERT INTO notes VALUES ('half')");
    panic(fmt::format("rating list of {} entries", 13));
  }));
}

// Doesn't touch the session, so it runs without an open save. The text of what() ends up in the
// reply.
CommandResult throws_plain(Session&, const Args&) { throw std::runtime_error("out of range"); }

}  // namespace

// Outside the anonymous namespace and never inlined, so that the report's backtrace can name it.
[[gnu::noinline]] void quill_test_raise_panic_here() { panic("deep fault"); }

namespace {

CommandResult throws_deep(Session&, const Args&) {
  quill_test_raise_panic_here();
  // Never reached, but the function called above isn't marked noreturn, so the compiler expects a
  // value here.
  return json_null();
}
// An int has no what(), so the reply falls back to the word "panic".
CommandResult throws_other(Session&, const Args&) { throw 42; }

CommandResult writes_note(Session& s, const Args&) {
  return answer(with_open_save(s, [](OpenSave& save) -> Result<Json, AppError> {
    // QUILL_TRY returns early with the error, and the commit comes last, so a failed insert
    // commits nothing.
    QUILL_TRY(auto tx, db::Transaction::begin(save.connection));
    QUILL_TRY(save.connection.exec("INSERT INTO notes VALUES ('whole')"));
    QUILL_TRY(tx.commit());
    return json_null();
  }));
}

TEST_F(SessionTest, ABodyThatThrowsMidTransactionLeavesTheSaveAsItWasAndTheSessionUsable) {
  open_memory_save(app->session);
  const CommandEntry bad{"test_throw", throws_mid_transaction};
  const Reply r = run_command(*app, bad, "{}");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.json, R"("command test_throw failed unexpectedly: rating list of 13 entries")");
  EXPECT_FALSE(app->session.save->connection.in_transaction());
  EXPECT_EQ(count_notes(app->session), 0);

  // Exactly one report, of kind Panic, naming the thread and the place.
  const auto reports = file_names(home.logs());
  // An ASSERT, because reports[0] below needs at least one file.
  ASSERT_EQ(reports.size(), 1u) << "no report besides";
  const std::string report = read_text(home.logs() / reports[0]);
  EXPECT_NE(report.find("\nPanic: rating list of 13 entries\n"), std::string::npos) << report;
  EXPECT_NE(report.find("\n\nThread: main\nAt: "), std::string::npos) << report;
  EXPECT_NE(report.find("session_test.cpp:"), std::string::npos) << report;
  EXPECT_EQ(read_text(home.logs() / "app.log"), "") << "panics are not logged";

  // The lock is free and the save takes the next command's whole transaction.
  const CommandEntry good{"test_write", writes_note};
  const Reply next = run_command(*app, good, "{}");
  EXPECT_TRUE(next.ok) << next.json;
  // Exactly 1: had the row 'half' survived the failed command, this would be 2.
  EXPECT_EQ(count_notes(app->session), 1);
}

// Unwinding destroys the frames before a handler's body runs, so the function's name can appear
// only if the stack is captured at the point of the panic.
TEST_F(SessionTest, APanicReportShowsTheStackWhereItWasRaised) {
  const CommandEntry deep{"test_deep", throws_deep};
  EXPECT_EQ(run_command(*app, deep, "{}").json, R"("command test_deep failed unexpectedly: deep fault")");
  const auto reports = file_names(home.logs());
  ASSERT_EQ(reports.size(), 1u);
  const std::string report = read_text(home.logs() / reports[0]);
  EXPECT_NE(report.find("quill_test_raise_panic_here"), std::string::npos) << report;
}

TEST_F(SessionTest, OtherEscapingExceptionsAreAnsweredToo) {
  const CommandEntry plain{"test_plain", throws_plain};
  EXPECT_EQ(run_command(*app, plain, "{}").json, R"("command test_plain failed unexpectedly: out of range")");
  const CommandEntry other{"test_other", throws_other};
  EXPECT_EQ(run_command(*app, other, "{}").json, R"("command test_other failed unexpectedly: panic")");
  // Exceptions that don't come from panic() leave a report too, and two in quick succession must
  // not share a file name, or one would overwrite the other.
  EXPECT_EQ(file_names(home.logs()).size(), 2u);
}

TEST_F(SessionTest, PanicOnAWorkerThreadNamesIt) {
  std::string name;
  // The join comes before name is read, so the write on the worker is finished and visible here.
  std::thread([&] { name = current_thread_name(); }).join();
  EXPECT_EQ(name, "unnamed");
  EXPECT_EQ(current_thread_name(), "main");
}

TEST_F(SessionTest, TakeUnlocksEmptiesTheQueueInOrder) {
  // Without a save the answer is an empty list and not the "no save is open" error.
  EXPECT_EQ(ok(*app, "take_unlocks"), "[]");
  open_memory_save(app->session);
  // The second entry covers the two awkward values: quotes that must be escaped, and a missing
  // time that must become null.
  app->session.save->pending_unlocks = {{"first_win", "First Win", "Win a game", 1800000000},
                                        {"dynasty", "Dynasty", "Win \"it\" all", std::nullopt}};
  EXPECT_EQ(ok(*app, "take_unlocks"),
            R"([{"id":"first_win","name":"First Win","description":"Win a game","unlocked":1800000000},)"
            R"({"id":"dynasty","name":"Dynasty","description":"Win \"it\" all","unlocked":null}])");
  // Taking the list also clears it, so an unlock is handed out once.
  EXPECT_EQ(ok(*app, "take_unlocks"), "[]");
}

}  // namespace
}  // namespace quill::app
