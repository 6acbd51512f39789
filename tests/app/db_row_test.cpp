// The one-line row reader keeps its first bad column; one statement re-bound per row serves a
// bulk write.
#include <gtest/gtest.h>

#include <fmt/core.h>

#include "app/db/row.hpp"
#include "tests/app/db_fixtures.hpp"

namespace quill::db {
namespace {

struct Rec {
  std::int64_t a = 0;
  std::string b;
  std::optional<std::int32_t> c;
  double d = 0;
  bool e = false;
};

DbResult<Rec> read_rec(const Statement& st) {
  Row row(st);
  Rec r{row.i64(), row.text(), row.opt_i32(), row.real(), row.flag()};
  return row.done(std::move(r));
}

std::string read_one(std::string_view select) {
  auto c = Connection::open_memory();
  auto r = query_row<Rec>(*c, select, read_rec);
  if (!r) return r.error().message;
  return fmt::format("{} {} {} {} {}", r->a, r->b, r->c ? std::to_string(*r->c) : "none", r->d, r->e);
}

TEST(DbRow, ReadsEachColumnOnceInOrderAndKeepsTheFirstFault) {
  struct Case {
    std::string_view select;
    std::string expected;
  };
  const Case cases[] = {
      {"SELECT 7 AS a, 'x' AS b, NULL AS c, 2.5 AS d, 1 AS e", "7 x none 2.5 true"},
      {"SELECT 7 AS a, 'x' AS b, 3 AS c, 2 AS d, 0 AS e", "7 x 3 2 false"},
      {"SELECT 7 AS a, 5 AS b, 'y' AS c, 2.5 AS d, 1 AS e", "column b holds an integer, expected text"},
      {"SELECT 7 AS a, 'x' AS b, 4294967296 AS c, 'z' AS d, 1 AS e", "column c holds 4294967296, out of the 32-bit range"},
      {"SELECT 7 AS a, 'x' AS b, NULL AS c, 'z' AS d, 'w' AS e", "column d holds text, expected a real"},
      {"SELECT NULL AS a, 'x' AS b, NULL AS c, 1.0 AS d, 1 AS e", "column a holds NULL, expected an integer"},
  };
  for (const auto& c : cases) EXPECT_EQ(read_one(c.select), c.expected) << c.select;
}

TEST(DbRow, OneStatementServesEveryRowOfABulkWrite) {
  auto c = Connection::open_memory();
  testing_db::exec_ok(*c, "CREATE TABLE t (i INTEGER NOT NULL, s TEXT, f INTEGER NOT NULL) STRICT");
  auto st = c->prepare("INSERT INTO t (i, s, f) VALUES (?1, ?2, ?3)");
  ASSERT_TRUE(st);
  for (int i = 0; i < 1000; ++i) {
    const std::optional<std::string> s = i % 3 == 0 ? std::nullopt : std::optional<std::string>(std::to_string(i));
    ASSERT_TRUE(run_bound(*st, static_cast<std::int64_t>(i), s, i % 2 == 0));
  }
  EXPECT_EQ(testing_db::scalar_text(*c, "SELECT COUNT(*) || ' ' || SUM(i) || ' ' || COUNT(s) || ' ' || SUM(f) FROM t"),
            "1000 499500 666 500");
  // A failing row is the statement's error, and the statement serves the next row after it.
  auto bad = run_bound(*st, std::optional<std::int64_t>{}, std::string("x"), true);
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error().message, "NOT NULL constraint failed: t.i");
  EXPECT_TRUE(run_bound(*st, std::int64_t{1000}, std::string("y"), false));
  EXPECT_EQ(testing_db::scalar_text(*c, "SELECT COUNT(*) FROM t"), "1001");
}

TEST(DbRow, AnEmptyTextIsBoundAsTextNeverAsNull) {
  auto c = Connection::open_memory();
  testing_db::exec_ok(*c, "CREATE TABLE t (s TEXT NOT NULL) STRICT");
  auto st = c->prepare("INSERT INTO t (s) VALUES (?1)");
  ASSERT_TRUE(st);
  // A default view has no data pointer; "" and an empty string have one.
  for (std::string_view v : {std::string_view(), std::string_view(""), std::string_view("x").substr(1)}) {
    ASSERT_TRUE(run_bound(*st, v));
  }
  EXPECT_EQ(testing_db::scalar_text(*c, "SELECT COUNT(*) || ' ' || SUM(s = '') FROM t"), "3 3");
}

}  // namespace
}  // namespace quill::db
