// Opening a save file: its settings, the version ladder and the files it must leave alone.
#include "tests/app/db_fixtures.hpp"

namespace quill {
namespace {

using testing_db::exec_ok;
using testing_db::make_at_version;
using testing_db::read_bytes;
using testing_db::raw_open;
using testing_db::rows_text;
using testing_db::scalar_text;
using testing_db::TempDir;
using testing_db::user_version;
using testing_db::write_bytes;

TEST(OpenSaveDb, NewFileIsCreatedAtTheLastVersionWithTheConnectionSettings) {
  TempDir dir;
  const auto path = dir.file("league.sqlite");
  auto c = db::open_save_db(path);
  ASSERT_TRUE(c) << c.error().message;
  EXPECT_TRUE(std::filesystem::exists(path));
  // Script N takes a file from version N to N + 1, so 13 is reached once script 12 has run.
  EXPECT_EQ(user_version(*c), 13);
  EXPECT_EQ(scalar_text(*c, "PRAGMA journal_mode"), "wal");
  EXPECT_EQ(scalar_text(*c, "PRAGMA synchronous"), "1");  // NORMAL
  EXPECT_EQ(scalar_text(*c, "PRAGMA foreign_keys"), "1");
  EXPECT_EQ(scalar_text(*c, "PRAGMA busy_timeout"), "5000");
  EXPECT_FALSE(c->in_transaction());

  // Extended result codes: a failed CHECK reports itself as such, not as a bare constraint.
  auto bad = c->exec("INSERT INTO game (id, name, seed, created_at, year, phase) VALUES (2, 'x', 1, 't', 2027, 'preseason')");
  ASSERT_FALSE(bad);
  // An extended code carries the primary one in its low byte: 275 & 0xff = 19, which is
  // SQLITE_CONSTRAINT.
  EXPECT_EQ(bad.error().code, SQLITE_CONSTRAINT_CHECK);
  EXPECT_EQ(bad.error().primary(), SQLITE_CONSTRAINT);
}

TEST(OpenSaveDb, WalModeStaysInTheFileForOtherConnections) {
  TempDir dir;
  const auto path = dir.file("a.sqlite");
  { ASSERT_TRUE(db::open_save_db(path)); }
  // The first connection closed at the end of the block above, so the mode read here comes from
  // the file itself.
  db::Connection other = raw_open(path);
  EXPECT_EQ(scalar_text(other, "PRAGMA journal_mode"), "wal");
  EXPECT_EQ(scalar_text(other, "PRAGMA foreign_keys"), "0");  // a per-connection setting
}

TEST(OpenSaveDb, CurrentNewerAndNegativeVersionsAreLeftUntouched) {
  // Each file holds one table of its own and claims a version (the header keeps 32 bits);
  // nothing may run on it.
  for (const std::int64_t v : {std::int64_t{13}, std::int64_t{14}, std::int64_t{20}, std::int64_t{-1}, std::int64_t{INT32_MIN}}) {
    SCOPED_TRACE("version " + std::to_string(v));
    TempDir dir;
    const auto path = dir.file("other.sqlite");
    {
      db::Connection c = raw_open(path);
      // The schema of the file is this one table, so anything a script created would show up as a
      // further name in sqlite_schema.
      exec_ok(c, "CREATE TABLE mine (x INTEGER)");
      // A negative version is below 13 too, so a plain comparison with the last version would run
      // scripts on it.
      exec_ok(c, "PRAGMA user_version = " + std::to_string(v));
    }
    auto c = db::open_save_db(path);
    ASSERT_TRUE(c) << c.error().message;
    EXPECT_EQ(user_version(*c), v);
    EXPECT_EQ(rows_text(*c, "SELECT name FROM sqlite_schema"), "mine");
  }
}

TEST(OpenSaveDb, VersionNineRunsOnlyTheLaterScripts) {
  TempDir dir;
  const auto path = dir.file("v9.sqlite");
  make_at_version(path, 9);
  {
    // Script 5 already ran; a coach added since must not be stamped again by a rerun.
    db::Connection c = raw_open(path);
    // Inserted without original, so the default 0 applies. Script 5 would set it to 1 if it ran
    // again, and the last check would see that.
    exec_ok(c, "INSERT INTO coaches (id, first_name, last_name, role, recruiting) VALUES (1, 'A', 'B', 'head', 50)");
  }
  auto c = db::open_save_db(path);
  ASSERT_TRUE(c) << c.error().message;
  EXPECT_EQ(user_version(*c), 13);
  EXPECT_EQ(rows_text(*c, "SELECT original, debut FROM coaches"), "0|NULL");
}

TEST(OpenSaveDb, AFailingScriptRollsBackAloneAndEarlierScriptsStay) {
  TempDir dir;
  const auto path = dir.file("v9.sqlite");
  make_at_version(path, 9);
  {
    // Script 11 creates plans; a table of that name makes it fail.
    db::Connection c = raw_open(path);
    exec_ok(c, "CREATE TABLE plans (x INTEGER)");
    exec_ok(c, "INSERT INTO conferences (id, name, abbrev) VALUES (1, 'C', 'C')");
    exec_ok(c, "INSERT INTO programs (id, conference_id, school, nickname, city, state, lat, lon, prestige, roster_limit)"
               " VALUES (1, 1, 'S', 'N', 'C', 'ST', 0, 0, 50, 13)");
    exec_ok(c, "INSERT INTO strategies VALUES (1, 'fast', 'inside', 'zone')");
  }
  auto c = db::open_save_db(path);
  ASSERT_FALSE(c);
  EXPECT_EQ(c.error().message, "table plans already exists");

  db::Connection after = raw_open(path);
  // The version rises with each script that commits: 9 to 10, then 10 to 11. The failed script 11
  // leaves it there, so a later open would start at script 11 again.
  EXPECT_EQ(user_version(after), 11);
  // Scripts 9 and 10 committed on their own; nothing of script 11 is left.
  EXPECT_EQ(rows_text(after,
                      "SELECT name FROM sqlite_schema WHERE name IN ('draft_picks', 'strategies', 'plans', "
                      "'projection_runs') ORDER BY name"),
            "draft_picks\nplans\nstrategies");
  // net_rank is the name script 10 gives, so its rename is seen to survive the rollback of the
  // script after it.
  EXPECT_EQ(rows_text(after, "SELECT name FROM pragma_table_info('seasons') WHERE name LIKE '%_rank'"),
            "conf_rank\nnet_rank");
  // The plans table made above is still empty and the strategy row is still in its old table, so
  // nothing script 11 may have copied outlived the rollback.
  EXPECT_EQ(rows_text(after, "SELECT COUNT(*) FROM plans"), "0");
  EXPECT_EQ(rows_text(after, "SELECT COUNT(*) FROM strategies"), "1");
}

TEST(OpenSaveDb, FilesThatAreNoSaveAreRefusedAndNotChanged) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  // The last case gives its length because the bytes hold a NUL: 15 characters of header text,
  // that NUL and two more bytes make 18. Without the count the string would end before the NUL. A
  // full SQLite header has 100 bytes.
  const Case cases[] = {
      {"garbage", std::string(4096, '\x5a')},
      {"text", "this is not a save file\n"},
      {"cut header", std::string("SQLite format 3\0\x10\x00", 18)},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    TempDir dir;
    const auto path = dir.file("bad.sqlite");
    write_bytes(path, k.bytes);
    auto c = db::open_save_db(path);
    ASSERT_FALSE(c);
    EXPECT_EQ(c.error().primary(), SQLITE_NOTADB) << c.error().message;
    EXPECT_EQ(c.error().message, "file is not a database");
    // Compared byte for byte, so even a changed header field, such as the one for the journal
    // mode, would fail the test.
    EXPECT_EQ(read_bytes(path), k.bytes);
  }
}

TEST(OpenSaveDb, FoldersAndMissingParentsCannotBeOpened) {
  TempDir dir;
  // The first path is the folder itself, the second lies in a folder that does not exist; SQLite
  // creates files, not folders.
  for (const auto& path : {dir.path, dir.path / "missing" / "a.sqlite"}) {
    SCOPED_TRACE(path.string());
    auto c = db::open_save_db(path);
    ASSERT_FALSE(c);
    EXPECT_EQ(c.error().primary(), SQLITE_CANTOPEN);
    EXPECT_EQ(c.error().message, "unable to open database file");
  }
}

TEST(OpenSaveDb, PathsSqliteCannotNameAreRefusedBeforeAnythingIsCreated) {
  TempDir dir;
  struct Case {
    const char* name;
    std::string file;
    const char* message;
  };
  // The count 10 keeps the NUL inside the name, which a plain literal would cut to one letter. ED
  // A0 80 would decode to U+D800, a surrogate, and C0 AF is a two-byte form of the slash, 2F;
  // UTF-8 forbids both.
  const Case cases[] = {
      {"nul", std::string("a\0b.sqlite", 10), "path holds a NUL character"},
      {"bad utf-8", "a\xff.sqlite", "path is not valid UTF-8"},
      {"surrogate", "a\xed\xa0\x80.sqlite", "path is not valid UTF-8"},
      {"overlong", "a\xc0\xaf.sqlite", "path is not valid UTF-8"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    auto c = db::open_save_db(dir.path / k.file);
    ASSERT_FALSE(c);
    EXPECT_EQ(c.error().message, k.message);
  }
  // This check stands before the valid name is opened, as that open creates a file in the same
  // folder.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path));

  // Non-ASCII names that are valid UTF-8 open normally.
  auto ok = db::open_save_db(dir.file("sa\xc3\xa9son-\xe2\x82\xac.sqlite"));
  EXPECT_TRUE(ok) << ok.error().message;
}

}  // namespace
}  // namespace quill
