// The write-ahead log copied into the save's file on a thread of its own: a commit that fills the
// log returns and the file takes its pages meanwhile, the log is written again from its start
// instead of growing commit after commit, and a connection closed while a checkpoint runs
// leaves the whole file behind.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <thread>

#include "app/db/open.hpp"
#include "app/db/query.hpp"
#include "tests/app/db_fixtures.hpp"

namespace quill::db {
namespace {

using testing_db::exec_ok;
namespace fs = std::filesystem;

// Some 2,500 pages of the log: past the mark at which a commit asks for a checkpoint.
constexpr std::string_view kBigCommit =
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2500) "
    "INSERT INTO blobs (b) SELECT randomblob(3800) FROM n";

std::uintmax_t size_of(const fs::path& p) {
  std::error_code ec;
  const auto s = fs::file_size(p, ec);
  return ec ? 0 : s;
}

// Waits up to half a minute for the condition, as a slow machine may need.
bool eventually(const std::function<bool()>& holds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!holds()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

std::int64_t count_blobs(Connection& c) {
  auto n = query_row<std::int64_t>(c, "SELECT count(*) FROM blobs", [](const Statement& st) { return int_column(st, 0); });
  return n ? *n : -1;
}

struct LogFile {
  testing_db::TempDir dir;
  fs::path path = dir.file("log.sqlite");
  fs::path wal = fs::path(path.string() + "-wal");
  Connection c;
  LogFile() {
    auto opened = open_save_db(path);
    EXPECT_TRUE(opened);
    c = std::move(*opened);
    exec_ok(c, "CREATE TABLE blobs (id INTEGER PRIMARY KEY, b BLOB NOT NULL)");
  }
};

// Whether every page of the log is in the file. Another checkpoint under way answers busy; one
// that was not run yet this call runs itself, so it is asked only once the file shows the pages.
bool all_copied(Connection& probe) {
  int log = -1, copied = -2;
  const int rc = sqlite3_wal_checkpoint_v2(probe.raw(), "main", SQLITE_CHECKPOINT_PASSIVE, &log, &copied);
  return rc == SQLITE_OK && log == copied;
}

TEST(BackgroundCheckpoints, ABigCommitsPagesReachTheFileAndTheLogIsWrittenAgainFromItsStart) {
  LogFile f;
  ASSERT_TRUE(f.c.checkpoint_in_background());
  EXPECT_TRUE(f.c.checkpoint_in_background()) << "asked again, the same thread stays";
  Connection probe = testing_db::raw_open(f.path);
  exec_ok(probe, "SELECT count(*) FROM sqlite_schema");  // a checkpoint before any read is no checkpoint at all
  // Each commit after a whole checkpoint starts the log over: it stays the size of one commit.
  for (int round = 0; round < 5; ++round) {
    const std::uintmax_t file = size_of(f.path);
    exec_ok(f.c, kBigCommit);
    ASSERT_TRUE(eventually([&] { return size_of(f.path) > file + 2500u * 3800u; }))
        << "round " << round << ": the pages are copied into the file";
    ASSERT_TRUE(eventually([&] { return all_copied(probe); })) << "round " << round;
  }
  EXPECT_LT(size_of(f.wal), 2u * 2500u * 4200u) << "the log is reused, not grown by every commit";
  EXPECT_EQ(count_blobs(f.c), 5 * 2500);
}

TEST(BackgroundCheckpoints, AConnectionClosedAsACheckpointRunsLeavesTheWholeFile) {
  testing_db::TempDir dir;
  const fs::path path = dir.file("close.sqlite");
  for (int round = 0; round < 3; ++round) {
    auto c = open_save_db(path);
    ASSERT_TRUE(c);
    if (round == 0) exec_ok(*c, "CREATE TABLE blobs (id INTEGER PRIMARY KEY, b BLOB NOT NULL)");
    ASSERT_TRUE(c->checkpoint_in_background());
    exec_ok(*c, kBigCommit);
  }  // each connection closes straight after its commit, a checkpoint likely under way
  EXPECT_FALSE(fs::exists(fs::path(path.string() + "-wal"))) << "the last close folds in the log";
  auto c = open_save_db(path);
  ASSERT_TRUE(c);
  EXPECT_EQ(count_blobs(*c), 3 * 2500);
  auto check = query_row<std::string>(*c, "PRAGMA integrity_check", [](const Statement& st) { return DbResult<std::string>(st.column_text(0)); });
  ASSERT_TRUE(check);
  EXPECT_EQ(*check, "ok");
}

TEST(BackgroundCheckpoints, NoneForAFileInMemoryOrAReader) {
  auto m = Connection::open_memory();
  ASSERT_TRUE(m);
  EXPECT_FALSE(m->checkpoint_in_background());
  LogFile f;
  const auto readers = f.c.readers(1);
  if (!readers.empty()) {
    EXPECT_FALSE(readers.front()->checkpoint_in_background());
  }
}

}  // namespace
}  // namespace quill::db
