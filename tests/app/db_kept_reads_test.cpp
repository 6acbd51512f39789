// What a connection counts of its changes and of the tables its reads look at, the statements it
// keeps for texts run again, the results kept on both (a kept result is given again exactly
// while a fresh read would give the same), reads in parts on connections of their own, alone
// or several at once, and reads made ahead on a connection of their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <fmt/core.h>

#include "app/db/change_ledger.hpp"
#include "app/db/kept_reads.hpp"
#include "app/db/query.hpp"
#include "app/db/read_ahead.hpp"
#include "app/db/read_parts.hpp"
#include "tests/app/db_fixtures.hpp"

namespace quill::db {
namespace {

using testing_db::exec_ok;

constexpr std::string_view kTables =
    "CREATE TABLE a (id INTEGER PRIMARY KEY, v INTEGER NOT NULL);"
    "CREATE TABLE b (k INTEGER NOT NULL, w INTEGER NOT NULL, PRIMARY KEY (k, w)) WITHOUT ROWID;"
    "CREATE TABLE c (id INTEGER PRIMARY KEY, v INTEGER NOT NULL);"
    "CREATE VIEW av AS SELECT id, v * 2 AS v2 FROM a;"
    "INSERT INTO a VALUES (1, 10), (2, 20); INSERT INTO b VALUES (1, 5), (2, 6); INSERT INTO c VALUES (1, 1);";

TableId main_table(std::string_view name) { return table_id("main", name); }

// The tables a statement names as it is prepared, by the text of the statement.
std::string tables_read(Connection& c, std::string_view sql) {
  ChangeLedger& ledger = c.ledger();
  ledger.begin_recording();
  auto st = c.prepare(sql);
  EXPECT_TRUE(st) << sql;
  if (st) (void)st->step();
  const TableSet read = ledger.end_recording();
  std::string out;
  for (const char* name : {"a", "b", "c"}) {
    for (const TableId t : read.ids()) {
      if (t == main_table(name)) out += name;
    }
  }
  return out;
}

TEST(ChangeLedger, NamesEveryTableAStatementReads) {
  auto c = Connection::open_memory();
  ASSERT_TRUE(c);
  exec_ok(*c, kTables);
  struct Case {
    std::string_view sql;
    std::string_view tables;
  };
  const Case cases[] = {
      {"SELECT v FROM a", "a"},
      {"SELECT COUNT(*) FROM b", "b"},  // no column read
      {"SELECT 1 FROM c LIMIT 0", "c"},
      {"SELECT a.v, b.w FROM a JOIN b ON b.k = a.id", "ab"},
      {"SELECT v2 FROM av", "a"},  // through a view
      {"SELECT (SELECT MAX(w) FROM b), EXISTS (SELECT 1 FROM c WHERE id = 9)", "bc"},
      {"WITH t AS (SELECT id FROM a) SELECT * FROM t", "a"},
      {"SELECT 1", ""},
  };
  for (const Case& k : cases) EXPECT_EQ(tables_read(*c, k.sql), k.tables) << k.sql;
}

TEST(ChangeLedger, CountsEachChangedRowAgainstItsTableOnly) {
  if (!ChangeLedger::counts_each_table()) GTEST_SKIP() << "the library counts no changes per table";
  auto c = Connection::open_memory();
  ASSERT_TRUE(c);
  exec_ok(*c, kTables);
  ChangeLedger& ledger = c->ledger();
  struct Case {
    std::string_view sql;
    std::uint64_t a, b, c;  // rows counted against each table
  };
  const Case cases[] = {
      {"UPDATE a SET v = v WHERE id = 1", 1, 0, 0},  // a change of nothing is a change
      {"INSERT INTO b VALUES (3, 7)", 0, 1, 0},      // a table without row ids
      {"UPDATE b SET w = w + 100", 0, 3, 0},
      {"INSERT OR REPLACE INTO a VALUES (3, 30)", 1, 0, 0},
      {"DELETE FROM c", 0, 0, 1},                    // every row at once
      {"SELECT * FROM a", 0, 0, 0},
  };
  for (const Case& k : cases) {
    const std::uint64_t before[] = {ledger.changes_of(main_table("a")), ledger.changes_of(main_table("b")),
                                    ledger.changes_of(main_table("c"))};
    exec_ok(*c, k.sql);
    const std::uint64_t after[] = {ledger.changes_of(main_table("a")), ledger.changes_of(main_table("b")),
                                   ledger.changes_of(main_table("c"))};
    EXPECT_EQ(after[0] - before[0], k.a) << k.sql;
    EXPECT_EQ(after[1] - before[1], k.b) << k.sql;
    EXPECT_EQ(after[2] - before[2], k.c) << k.sql;
  }
  const std::uint64_t before = ledger.changes_of(main_table("b"));
  ledger.everything_changed();
  EXPECT_NE(ledger.changes_of(main_table("b")), before) << "a copy into the file changes every table";
}

TEST(KeptStatements, OneStatementPerTextHandedOutAgainResetAndUnbound) {
  auto c = Connection::open_memory();
  ASSERT_TRUE(c);
  exec_ok(*c, kTables);
  constexpr std::string_view kSql = "SELECT v FROM a WHERE id = ?1";
  sqlite3_stmt* first = nullptr;
  {
    auto st = c->prepare_kept(kSql);
    ASSERT_TRUE(st);
    first = st->raw();
    st->bind(1, 2);
    ASSERT_TRUE(st->step().value());
    EXPECT_EQ(st->column_int64(0), 20);
  }
  {
    auto again = c->prepare_kept(kSql);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->raw(), first);
    EXPECT_FALSE(again->step().value()) << "given back unbound: ?1 is NULL, so no row";
    // while it is out, the same text is another statement
    auto other = c->prepare_kept(kSql);
    ASSERT_TRUE(other);
    EXPECT_NE(other->raw(), first);
    other->bind(1, 1);
    ASSERT_TRUE(other->step().value());
    EXPECT_EQ(other->column_int64(0), 10);
  }
  auto bad = c->prepare_kept("SELECT nothing FROM nowhere");
  EXPECT_FALSE(bad);
}

// A count of the reads a keeper made, over a file of rows in a, b and c.
struct Counted {
  std::atomic<int> reads{0};  // a read ahead counts on a thread of its own
  KeptReads<int, std::int64_t> kept;
  DbResult<std::int64_t> read_on(Connection& on) {
    ++reads;
    return query_row<std::int64_t>(on, "SELECT SUM(v) FROM a", [](const Statement& st) { return int_column(st, 0); });
  }
  std::int64_t sum_a(Connection& c) {
    auto r = kept.get(c, 0, [&] { return read_on(c); });
    return r ? *r : -1;
  }
  // The same read made ahead on a connection of its own.
  ReadAhead ahead(Connection& c) {
    return read_ahead(c, kept, 0, [this](Connection& on) { return read_on(on); });
  }
};

TEST(KeptReads, AResultStandsUntilATableItReadChanges) {
  testing_db::TempDir dir;
  auto c = open_save_db(dir.file("kept.sqlite"));
  ASSERT_TRUE(c);
  exec_ok(*c, kTables);
  Counted n;
  EXPECT_EQ(n.sum_a(*c), 30);
  EXPECT_EQ(n.sum_a(*c), 30);
  EXPECT_EQ(n.reads, 1) << "kept";

  struct Step {
    std::string_view sql;  // on the same connection
    std::int64_t sum;
    bool read_again;
  };
  const Step steps[] = {
      {"UPDATE b SET w = w + 1", 30, !ChangeLedger::counts_each_table()},  // another table
      {"INSERT INTO c VALUES (5, 5)", 30, false},
      {"UPDATE a SET v = v + 1 WHERE id = 1", 31, true},
      {"UPDATE a SET v = v WHERE id = 2", 31, true},  // a change of nothing counts
      {"BEGIN; UPDATE a SET v = 0; ROLLBACK", 31, true},  // undone, but read again
      {"CREATE TABLE d (x)", 31, true},                // the schema moved
  };
  for (const Step& s : steps) {
    (void)n.sum_a(*c);  // kept before each step
    const int before = n.reads;
    exec_ok(*c, s.sql);
    EXPECT_EQ(n.sum_a(*c), s.sum) << s.sql;
    EXPECT_EQ(n.reads - before, s.read_again ? 1 : 0) << s.sql;
  }

  // another connection's commit, whatever it changed
  auto other = open_save_db(dir.file("kept.sqlite"));
  ASSERT_TRUE(other);
  (void)n.sum_a(*c);
  int before = n.reads;
  exec_ok(*other, "UPDATE c SET v = v + 1");
  EXPECT_EQ(n.sum_a(*c), 31);
  EXPECT_EQ(n.reads - before, 1) << "a commit by another connection, of whatever table";
  exec_ok(*other, "UPDATE a SET v = 100 WHERE id = 2");
  EXPECT_EQ(n.sum_a(*c), 111) << "what the other connection wrote";

  // inside a transaction: read afresh, kept nowhere, and the rollback's file read again
  exec_ok(*c, "BEGIN");
  exec_ok(*c, "UPDATE a SET v = 0");
  EXPECT_EQ(n.sum_a(*c), 0);
  exec_ok(*c, "ROLLBACK");
  EXPECT_EQ(n.sum_a(*c), 111);

  // another connection of the same file has results of its own
  before = n.reads;
  EXPECT_EQ(n.sum_a(*other), 111);
  EXPECT_EQ(n.reads - before, 1);
}

// In a pause of a transaction's writes the readers let in keep what they read for one another;
// it stands on the transaction's changes so far, while the tables it read stay as they were,
// and never past the transaction's undoing (a rollback, the library's own after a failure, or
// a savepoint's).
TEST(KeptReads, WhatIsKeptInAPauseOfATransactionStandsUntilItsTablesChangeOrItIsUndone) {
  testing_db::TempDir dir;
  auto c = open_save_db(dir.file("kept.sqlite"));
  ASSERT_TRUE(c);
  exec_ok(*c, kTables);
  Counted n;
  enum class End { Commit, Rollback, SavepointUndone };
  for (const End end : {End::Commit, End::Rollback, End::SavepointUndone}) {
    SCOPED_TRACE(static_cast<int>(end));
    exec_ok(*c, "UPDATE a SET v = id * 10");
    auto tx = Transaction::begin_immediate(*c);
    ASSERT_TRUE(tx);
    std::optional<Savepoint> part;
    if (end == End::SavepointUndone) part.emplace(Savepoint::begin(*c, "part").value());
    exec_ok(*c, "UPDATE a SET v = 0");
    EXPECT_EQ(n.sum_a(*c), 0);
    int before = n.reads;
    EXPECT_EQ(n.sum_a(*c), 0);
    EXPECT_EQ(n.reads - before, 1) << "kept nowhere while the writes may go on";
    {
      const WritesPaused paused(*c);
      before = n.reads;
      EXPECT_EQ(n.sum_a(*c), 0);
      EXPECT_EQ(n.sum_a(*c), 0);
      EXPECT_EQ(n.reads - before, 1) << "kept in the pause";
    }
    exec_ok(*c, "UPDATE b SET w = w + 1");
    before = n.reads;
    {
      const WritesPaused paused(*c);
      EXPECT_EQ(n.sum_a(*c), 0);
    }
    EXPECT_EQ(n.reads - before, ChangeLedger::counts_each_table() ? 0 : 1) << "another table changed";
    part.reset();  // undone, when there is one
    if (end == End::Rollback) {
      std::optional<Transaction> gone(std::move(*tx));
    } else {
      ASSERT_TRUE(tx->commit());
    }
    const std::int64_t now = end == End::Commit ? 0 : 30;
    before = n.reads;
    EXPECT_EQ(n.sum_a(*c), now);
    EXPECT_EQ(n.reads - before, end == End::Commit ? 0 : 1);
  }
}

// A closed save's results are let go at once, by every keeper, not when each next keeps one.
TEST(KeptReads, EveryKeeperLetsGoWhenTheSaveIsClosed) {
  testing_db::TempDir dir;
  auto c = open_save_db(dir.file("kept.sqlite"));
  ASSERT_TRUE(c);
  exec_ok(*c, kTables);
  Counted first, second;
  EXPECT_EQ(first.sum_a(*c), 30);
  EXPECT_EQ(second.sum_a(*c), 30);
  let_go_of_every_kept_read();
  EXPECT_EQ(first.sum_a(*c), 30);
  EXPECT_EQ(second.sum_a(*c), 30);
  EXPECT_EQ(first.reads + second.reads, 4) << "read again";
  EXPECT_EQ(first.sum_a(*c), 30);
  EXPECT_EQ(first.reads, 2) << "kept again";
}

TEST(KeptReads, AReadAroundAKeptOneStandsOnTheTablesOfBoth) {
  auto c = Connection::open_memory();
  ASSERT_TRUE(c);
  exec_ok(*c, kTables);
  Counted inner;
  KeptReads<int, std::int64_t> outer;
  int outer_reads = 0;
  const auto read_outer = [&] {
    auto r = outer.get(*c, 0, [&]() -> DbResult<std::int64_t> {
      ++outer_reads;
      QUILL_TRY(const auto w, query_row<std::int64_t>(*c, "SELECT SUM(w) FROM b",
                                                      [](const Statement& st) { return int_column(st, 0); }));
      return w + inner.sum_a(*c);
    });
    return r ? *r : -1;
  };
  EXPECT_EQ(inner.sum_a(*c), 30);  // kept before the outer read first asks for it
  EXPECT_EQ(read_outer(), 41);
  EXPECT_EQ(inner.reads, 1);
  exec_ok(*c, "UPDATE a SET v = v + 1 WHERE id = 1");
  EXPECT_EQ(read_outer(), 42) << "the inner read's table changed";
  EXPECT_EQ(outer_reads, 2);
  EXPECT_EQ(read_outer(), 42);
  EXPECT_EQ(outer_reads, 2);
}

TEST(KeptReads, AKeeperOfOneValueKeepsTheLastKeyReadAlone) {
  auto c = Connection::open_memory();
  ASSERT_TRUE(c);
  exec_ok(*c, kTables);
  KeptReads<int, std::int64_t> kept(1);
  int reads = 0;
  const auto times_sum = [&](int key) {
    auto r = kept.get(*c, key, [&]() -> DbResult<std::int64_t> {
      ++reads;
      QUILL_TRY(const auto sum, query_row<std::int64_t>(*c, "SELECT SUM(v) FROM a",
                                                        [](const Statement& st) { return int_column(st, 0); }));
      return key * sum;
    });
    return r ? *r : -1;
  };
  struct Step {
    int key;
    std::int64_t value;
    int reads;  // so far
  };
  const Step steps[] = {{1, 30, 1}, {1, 30, 1}, {2, 60, 2}, {2, 60, 2}, {1, 30, 3}, {3, 90, 4}, {1, 30, 5}};
  for (const Step& s : steps) {
    EXPECT_EQ(times_sum(s.key), s.value) << s.key;
    EXPECT_EQ(reads, s.reads) << s.key;
  }
  exec_ok(*c, "UPDATE a SET v = v + 1 WHERE id = 1");
  EXPECT_EQ(times_sum(1), 31) << "a kept value stands only while its tables do";
}

TEST(KeptReads, AValueThatNoLongerHoldsIsLetGoBeforeTheReadThatReplacesIt) {
  auto c = Connection::open_memory();
  ASSERT_TRUE(c);
  exec_ok(*c, kTables);
  using Shared = std::shared_ptr<const std::int64_t>;
  KeptReads<std::string_view, Shared> kept;
  // the value of a key read from its table, with whether the kept ones were alive as it read
  std::map<std::string_view, std::weak_ptr<const std::int64_t>> made;
  std::map<std::string_view, bool> alive_during;
  const auto sum_of = [&](std::string_view table) -> std::int64_t {
    auto r = kept.get(*c, table, [&]() -> DbResult<Shared> {
      for (const auto& [key, value] : made) alive_during[key] = !value.expired();
      QUILL_TRY(const auto sum, query_row<std::int64_t>(*c, fmt::format("SELECT SUM(v) FROM {}", table),
                                                        [](const Statement& st) { return int_column(st, 0); }));
      auto value = std::make_shared<const std::int64_t>(sum);
      made[table] = value;
      return value;
    });
    return r ? **r : -1;
  };
  EXPECT_EQ(sum_of("a"), 30);
  EXPECT_EQ(sum_of("c"), 1);
  exec_ok(*c, "UPDATE a SET v = v + 1 WHERE id = 1");
  if (ChangeLedger::counts_each_table()) {
    EXPECT_EQ(sum_of("a"), 31);
    EXPECT_FALSE(alive_during["a"]) << "the value read before the write was still kept";
    EXPECT_TRUE(alive_during["c"]) << "a value that still holds goes only when pushed out";
  }

  // the same when a read in parts asks whether its value holds before it plans its parts
  exec_ok(*c, "UPDATE c SET v = v + 1");
  ASSERT_FALSE(made["c"].expired());
  EXPECT_FALSE(kept.holds(*c, "c"));
  EXPECT_TRUE(made["c"].expired());
}

TEST(KeptReads, AReadThatWritesIsNotKept) {
  auto c = Connection::open_memory();
  ASSERT_TRUE(c);
  exec_ok(*c, kTables);
  KeptReads<int, int> kept;
  int reads = 0;
  for (int i = 0; i < 2; ++i) {
    (void)kept.get(*c, 0, [&]() -> DbResult<int> {
      ++reads;
      QUILL_TRY(c->exec("UPDATE c SET v = v + 1"));
      return 1;
    });
  }
  EXPECT_EQ(reads, 2);
}

}  // namespace
}  // namespace quill::db

namespace quill::db {
namespace {

TEST(ReadParts, IdRangesCoverTheIdsOnceInOrder) {
  struct Case {
    std::int64_t first, last, least;
  };
  const Case cases[] = {{1, 1, 10}, {1, 9, 10}, {5, 1004, 10}, {-50, 50, 1}, {0, 1'000'000, 256}, {3, 2, 1}};
  for (const Case& k : cases) {
    const std::vector<IdRange> ranges = id_ranges(k.first, k.last, k.least);
    if (k.last < k.first) {
      EXPECT_TRUE(ranges.empty());
      continue;
    }
    ASSERT_FALSE(ranges.empty());
    EXPECT_LE(ranges.size(), read_part_count() > 1 ? 2 * read_part_count() : 1) << "a few runs a core";
    EXPECT_EQ(ranges.front().first, k.first);
    EXPECT_EQ(ranges.back().last, k.last);
    for (std::size_t i = 0; i < ranges.size(); ++i) {
      if (ranges.size() > 1) {
        EXPECT_GE(ranges[i].last - ranges[i].first + 1, k.least) << k.first << ".." << k.last;
      }
      if (i > 0) {
        EXPECT_EQ(ranges[i].first, ranges[i - 1].last + 1);
      }
    }
  }
}

// A file of 4,000 rows in a, summed by ranges of ids.
struct PartsFile {
  testing_db::TempDir dir;
  Connection c;
  PartsFile() {
    auto opened = open_save_db(dir.file("parts.sqlite"));
    EXPECT_TRUE(opened);
    c = std::move(*opened);
    exec_ok(c, kTables);
    exec_ok(c, "WITH RECURSIVE n(i) AS (SELECT 3 UNION ALL SELECT i + 1 FROM n WHERE i < 4000) "
               "INSERT INTO a SELECT i, i % 97 FROM n");
  }
  // The sums of v over ranges of ids, each with the connection it was read on.
  struct Part {
    std::int64_t sum = 0;
    const Connection* on = nullptr;
  };
  DbResult<std::vector<Part>> sums(std::size_t parts, const std::function<void(std::size_t)>& meanwhile = {}) {
    const std::vector<IdRange> ranges = id_ranges(1, 4000, 4000 / static_cast<std::int64_t>(parts));
    return read_in_parts<Part>(c, ranges.size(), [&](Connection& on, std::size_t i) -> DbResult<Part> {
      if (meanwhile) meanwhile(i);
      QUILL_TRY(const std::int64_t s, query_row<std::int64_t>(on, "SELECT COALESCE(SUM(v), 0) FROM a WHERE id BETWEEN ?1 AND ?2",
                                                             [](const Statement& st) { return int_column(st, 0); },
                                                             ranges[i].first, ranges[i].last));
      return Part{s, &on};
    });
  }
  std::int64_t whole() {
    auto s = query_row<std::int64_t>(c, "SELECT SUM(v) FROM a", [](const Statement& st) { return int_column(st, 0); });
    return s ? *s : -1;
  }
};

std::int64_t total(const std::vector<PartsFile::Part>& parts) {
  std::int64_t t = 0;
  for (const auto& p : parts) t += p.sum;
  return t;
}

TEST(ReadParts, PartsReadOnConnectionsOfTheirOwnWhatOneReadWould) {
  if (read_part_count() < 2) GTEST_SKIP() << "one core: every part runs on the connection";
  PartsFile f;
  // more parts than threads: the threads take them in turn, each on its own connection, and
  // one held up by its first part takes no other while the rest are read
  const std::vector<Connection*> readers = f.c.readers(read_part_count() - 1);
  const std::size_t count = 2 * read_part_count();
  std::atomic<std::size_t> others_done{0};
  auto parts = f.sums(count, [&](std::size_t i) {
    if (i != 0) {
      ++others_done;
      return;
    }
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (others_done < count - 1 && std::chrono::steady_clock::now() < give_up)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  });
  ASSERT_TRUE(parts) << parts.error().message;
  ASSERT_EQ(parts->size(), 2 * read_part_count());
  EXPECT_EQ(total(*parts), f.whole()) << "every id read once";
  std::map<const Connection*, std::size_t> taken;
  for (const auto& p : *parts) {
    EXPECT_TRUE(p.on == &f.c || std::find(readers.begin(), readers.end(), p.on) != readers.end());
    ++taken[p.on];
  }
  EXPECT_GT(taken.size(), 1u) << "the parts spread over the connections";
  EXPECT_EQ(taken[(*parts)[0].on], 1u) << "the held-up part's connection took no other";

  // inside a transaction the connection's own changes count: every part runs on it
  exec_ok(f.c, "BEGIN; UPDATE a SET v = v + 1 WHERE id = 2000");
  parts = f.sums(4);
  ASSERT_TRUE(parts);
  EXPECT_EQ(total(*parts), f.whole());
  for (const auto& p : *parts) EXPECT_EQ(p.on, &f.c);
  exec_ok(f.c, "ROLLBACK");

  // a file in memory has no readers
  auto m = Connection::open_memory();
  ASSERT_TRUE(m);
  EXPECT_TRUE(m->readers(3).empty());
}

TEST(ReadParts, ACommitByAnotherConnectionMeanwhileReadsAgainOnTheConnection) {
  if (read_part_count() < 2) GTEST_SKIP() << "one core: every part runs on the connection";
  PartsFile f;
  auto writer = open_save_db(f.dir.file("parts.sqlite"));
  ASSERT_TRUE(writer);
  const std::int64_t before = f.whole();
  bool committed = false;
  auto parts = f.sums(4, [&](std::size_t i) {
    if (i != 1 || committed) return;
    committed = true;
    exec_ok(*writer, "UPDATE a SET v = v + 1000 WHERE id = 3");  // the first part's rows
  });
  ASSERT_TRUE(parts);
  EXPECT_TRUE(committed);
  EXPECT_EQ(total(*parts), before + 1000) << "one state of the file, the one after the commit";
  for (const auto& p : *parts) EXPECT_EQ(p.on, &f.c);
}

TEST(ReadParts, AKeptReadInPartsStandsOnTheTablesEveryPartRead) {
  if (!ChangeLedger::counts_each_table()) GTEST_SKIP() << "the library counts no changes per table";
  PartsFile f;
  KeptReads<int, std::int64_t> kept;
  int reads = 0;
  const auto read = [&] {
    auto r = kept.get(f.c, 0, [&]() -> DbResult<std::int64_t> {
      ++reads;
      QUILL_TRY(const auto parts, f.sums(4));
      return total(parts);
    });
    return r ? *r : -1;
  };
  const std::int64_t first = read();
  EXPECT_EQ(read(), first);
  EXPECT_EQ(reads, 1);
  exec_ok(f.c, "UPDATE b SET w = w");
  EXPECT_EQ(read(), first);
  EXPECT_EQ(reads, 1) << "a table no part read";
  exec_ok(f.c, "UPDATE a SET v = v + 1 WHERE id = 3999");  // a row of the last part
  EXPECT_EQ(read(), first + 1);
  EXPECT_EQ(reads, 2);
}

// A sum of one table's column by ranges of ids, planned by the table's ids, kept under key.
struct SumRead final : PartsRead {
  SumRead(KeptReads<int, std::int64_t>& into, int under, std::string of_table, std::string of_column)
      : kept(into), key(under), table(std::move(of_table)), column(std::move(of_column)) {}
  KeptReads<int, std::int64_t>& kept;
  int key;
  std::string table, column;
  std::function<DbResult<void>(std::size_t)> meanwhile;  // before each part
  Connection* c = nullptr;
  std::vector<IdRange> ranges;
  std::vector<std::int64_t> sums;
  int planned = 0, finished = 0;

  DbResult<std::size_t> plan(Connection& on) override {
    ++planned;
    if (kept.holds(on, key)) return 0;
    c = &on;
    QUILL_TRY(const std::int64_t last, query_row<std::int64_t>(on, "SELECT MAX(" + column + ") FROM " + table,
                                                               [](const Statement& st) { return int_column(st, 0); }));
    ranges = id_ranges(1, last, std::max<std::int64_t>(1, last / 4));
    sums.assign(ranges.size(), 0);
    return ranges.size();
  }
  DbResult<void> part(Connection& on, std::size_t i) override {
    if (meanwhile) {
      if (auto r = meanwhile(i); !r) return r;
    }
    QUILL_TRY(sums[i], query_row<std::int64_t>(on, "SELECT COALESCE(SUM(" + column + "), 0) FROM " + table + " WHERE " +
                                                       column + " BETWEEN ?1 AND ?2",
                                               [](const Statement& st) { return int_column(st, 0); }, ranges[i].first,
                                               ranges[i].last));
    return {};
  }
  void finish(const ReadBase& base, TableSet tables) override {
    ++finished;
    std::int64_t t = 0;
    for (const std::int64_t v : sums) t += v;
    kept.keep(*c, key, t, base, std::move(tables));
  }
};

std::int64_t scalar(Connection& c, const std::string& sql) {
  auto v = query_row<std::int64_t>(c, sql, [](const Statement& st) { return int_column(st, 0); });
  return v ? *v : -1;
}

TEST(ReadTogether, EachReadIsKeptAsItsReadAloneWouldBeOnTheTablesItRead) {
  if (!ChangeLedger::counts_each_table()) GTEST_SKIP() << "the library counts no changes per table";
  if (read_part_count() < 2) GTEST_SKIP() << "one core: nothing is read ahead";
  PartsFile f;
  exec_ok(f.c, "WITH RECURSIVE n(i) AS (SELECT 3 UNION ALL SELECT i + 1 FROM n WHERE i < 500) "
               "INSERT INTO b SELECT i, i * 3 FROM n");
  KeptReads<int, std::int64_t> kept;
  SumRead a(kept, 1, "a", "id"), b(kept, 2, "b", "w");
  const std::vector<PartsRead*> both = {&a, &b};
  ASSERT_TRUE(read_together(f.c, both));
  EXPECT_EQ(a.finished + b.finished, 2);
  int fresh = 0;
  const auto get = [&](int key, const std::string& sql) {
    auto r = kept.get(f.c, key, [&]() -> DbResult<std::int64_t> {
      ++fresh;
      return scalar(f.c, sql);
    });
    return r ? *r : -1;
  };
  EXPECT_EQ(get(1, "SELECT SUM(id) FROM a"), scalar(f.c, "SELECT SUM(id) FROM a"));
  EXPECT_EQ(get(2, "SELECT SUM(w) FROM b"), scalar(f.c, "SELECT SUM(w) FROM b"));
  EXPECT_EQ(fresh, 0) << "both were kept";
  // a change of b's rows: a's sum stands, b's is read again, alone
  exec_ok(f.c, "UPDATE b SET w = w + 1 WHERE k = 3");
  ASSERT_TRUE(read_together(f.c, both));
  EXPECT_EQ(a.finished, 1) << "a kept read is not read again";
  EXPECT_EQ(b.finished, 2);
  EXPECT_EQ(get(2, "SELECT SUM(w) FROM b"), scalar(f.c, "SELECT SUM(w) FROM b"));
  EXPECT_EQ(fresh, 0);
  // a table neither read changes nothing kept; a change of a's rows, a's sum
  exec_ok(f.c, "UPDATE c SET v = v");
  EXPECT_TRUE(kept.holds(f.c, 1) && kept.holds(f.c, 2));
  exec_ok(f.c, "UPDATE a SET v = v");
  EXPECT_FALSE(kept.holds(f.c, 1));
  EXPECT_TRUE(kept.holds(f.c, 2));
  // inside a transaction nothing is read ahead
  exec_ok(f.c, "BEGIN");
  const int planned = a.planned;
  ASSERT_TRUE(read_together(f.c, both));
  EXPECT_EQ(a.planned, planned);
  exec_ok(f.c, "ROLLBACK");
}

TEST(ReadTogether, NothingIsKeptFromAFailedPartOrAFileThatMovedMeanwhile) {
  if (read_part_count() < 2) GTEST_SKIP() << "one core: nothing is read ahead";
  PartsFile f;
  auto writer = open_save_db(f.dir.file("parts.sqlite"));
  ASSERT_TRUE(writer);
  KeptReads<int, std::int64_t> kept;
  SumRead a(kept, 1, "a", "id"), b(kept, 2, "a", "v");
  const std::vector<PartsRead*> both = {&a, &b};
  struct Case {
    std::string what;
    std::function<DbResult<void>(std::size_t)> meanwhile;
    bool fails;
  };
  bool committed = false;
  const std::vector<Case> cases = {
      {"another connection commits",
       [&](std::size_t i) -> DbResult<void> {
         if (i == 1 && !committed) {
           committed = true;
           exec_ok(*writer, "UPDATE a SET v = v + 1000 WHERE id = 3");
         }
         return {};
       },
       false},
      {"a part fails",
       [](std::size_t i) -> DbResult<void> {
         if (i == 2) return unexpected(DbError{SQLITE_IOERR, "the part's read failed"});
         return {};
       },
       true},
  };
  for (const Case& k : cases) {
    b.meanwhile = k.meanwhile;
    auto r = read_together(f.c, both);
    EXPECT_EQ(!r, k.fails) << k.what;
    if (!r) {
      EXPECT_EQ(r.error().message, "the part's read failed") << k.what;
    }
    EXPECT_EQ(a.finished + b.finished, 0) << k.what;
    EXPECT_FALSE(kept.holds(f.c, 1) || kept.holds(f.c, 2)) << k.what;
  }
  EXPECT_TRUE(committed);
}

// A save file of rows in a, b and c.
Connection file_of_rows(testing_db::TempDir& dir) {
  auto c = open_save_db(dir.file("ahead.sqlite"));
  EXPECT_TRUE(c);
  if (!c) return {};
  exec_ok(*c, kTables);
  return std::move(*c);
}

// Made once, on a connection of its own, and waited for by the first that asks: the value it
// gives then is kept as the connection's own read would be, until a table it read changes.
TEST(ReadAhead, AReadMadeAheadIsKeptForTheConnectionOnceAndAsItsOwnWouldBe) {
  testing_db::TempDir dir;
  Connection c = file_of_rows(dir);
  Counted n;
  ReadAhead ahead = n.ahead(c);
  ASSERT_TRUE(ahead.started());
  ahead.settle(c);
  EXPECT_FALSE(ahead.started());
  EXPECT_EQ(n.reads, 1);
  EXPECT_EQ(n.sum_a(c), 30);
  EXPECT_EQ(n.reads, 1) << "kept from the read ahead";
  ahead.settle(c);  // once only
  EXPECT_EQ(n.reads, 1);
  exec_ok(c, "UPDATE a SET v = v + 1 WHERE id = 1");
  EXPECT_EQ(n.sum_a(c), 31);
  EXPECT_EQ(n.reads, 2) << "a table it read changed";

  // none inside a transaction, nor for a file in memory: each read is made when asked for
  exec_ok(c, "BEGIN");
  EXPECT_FALSE(n.ahead(c).started());
  exec_ok(c, "COMMIT");
  auto memory = Connection::open_memory();
  ASSERT_TRUE(memory);
  EXPECT_FALSE(n.ahead(*memory).started());
}

// Whatever moved the file between the start and the settling, the value is not kept and the
// next read is made afresh, giving what the file holds then.
TEST(ReadAhead, NothingIsKeptWhenTheFileMovedBeforeItIsSettled) {
  struct Case {
    std::string_view name;
    std::string_view own;     // on the connection, before settling
    std::string_view other;   // committed by another connection, before settling
    std::string_view inside;  // settled inside this transaction, committed after
    std::int64_t sum;
  };
  const Case cases[] = {
      {"its own change of a table it read", "UPDATE a SET v = 0 WHERE id = 1", "", "", 20},
      {"its own change of another table", "INSERT INTO c VALUES (7, 7)", "", "", 30},
      {"another connection's commit", "", "UPDATE c SET v = 2", "", 30},
      {"settled inside a transaction", "", "", "UPDATE a SET v = 5 WHERE id = 1", 25},
  };
  for (const Case& k : cases) {
    testing_db::TempDir dir;
    Connection c = file_of_rows(dir);
    auto other = open_save_db(dir.file("ahead.sqlite"));
    ASSERT_TRUE(other);
    Counted n;
    ReadAhead ahead = n.ahead(c);
    ASSERT_TRUE(ahead.started()) << k.name;
    if (!k.own.empty()) exec_ok(c, k.own);
    if (!k.other.empty()) exec_ok(*other, k.other);
    if (!k.inside.empty()) {
      exec_ok(c, "BEGIN");
      exec_ok(c, k.inside);
    }
    ahead.settle(c);
    if (!k.inside.empty()) exec_ok(c, "COMMIT");
    const int before = n.reads;
    EXPECT_EQ(n.sum_a(c), k.sum) << k.name;
    EXPECT_EQ(n.reads - before, 1) << k.name << ": read again";
  }
}

// A read still running when it is dropped is stopped, and leaves nothing kept; the connection
// goes on as before. So is one still running when it is settled after the file moved on,
// since what it gives would be dropped: settling does not wait for it.
TEST(ReadAhead, ADroppedReadIsStoppedAndKeepsNothing) {
  testing_db::TempDir dir;
  Connection c = file_of_rows(dir);
  Counted n;
  std::atomic<bool> begun{false};
  // without end but for the interrupt
  const auto endless = [&] {
    begun = false;
    return read_ahead(c, n.kept, 0, [&](Connection& on) {
      begun = true;
      return query_row<std::int64_t>(on, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) "
                                         "SELECT COUNT(*) FROM n",
                                     [](const Statement& st) { return int_column(st, 0); });
    });
  };
  {
    ReadAhead ahead = endless();
    ASSERT_TRUE(ahead.started());
    while (!begun) std::this_thread::yield();
  }
  EXPECT_FALSE(n.kept.holds(c, 0));
  EXPECT_EQ(n.sum_a(c), 30);
  EXPECT_EQ(n.reads, 1);

  ReadAhead ahead = endless();
  ASSERT_TRUE(ahead.started());
  while (!begun) std::this_thread::yield();
  exec_ok(c, "UPDATE a SET v = 0 WHERE id = 1");
  ahead.settle(c);  // returns: the read is stopped, not waited for
  EXPECT_FALSE(ahead.started());
  EXPECT_FALSE(n.kept.holds(c, 0));
  EXPECT_EQ(n.sum_a(c), 20);
  EXPECT_EQ(n.reads, 2);
}

}  // namespace
}  // namespace quill::db
