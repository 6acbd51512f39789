// The one-line row reader keeps its first bad column; one statement re-bound per row serves a
// bulk write.
#include <gtest/gtest.h>

#include <fmt/core.h>

#include "app/db/row.hpp"
#include "app/db/row_form.hpp"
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
  // The braces fix the order: initializers in a braced list run left to right, so each call takes
  // the next column, while function arguments in parentheses have no such guarantee. A fault does
  // not stop the later reads; done() turns the first one into the error.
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
  // In the third row b and c both have the wrong type, and b is named because it is read first.
  // 4294967296 is 2^32, which fits an SQLite integer but not opt_i32. The integer 2 is accepted as
  // a real, and fmt prints it as 2.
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

struct Colors {
  std::string primary;
  std::string secondary;
};
struct FormRec {
  std::int64_t id = 0;
  std::optional<std::string> note;
  Colors colors;
  int pair_sum = 0;  // read from two columns by a function
  bool flag = false;
};

// Being constexpr lets the form serve as a template argument of select and statement below. One
// entry may cover several columns: the function for t.x, t.y has to read exactly the two it lists,
// or the entry after it would get the wrong column. A pair of member pointers leads through colors
// to the string inside it. For row 1 of the test the function gives 2 + 3 = 5.
inline constexpr RowForm kFormRec{
    column("t.id", &FormRec::id), column("t.note", &FormRec::note),
    column("t.p", &FormRec::colors, &Colors::primary), column("t.s", &FormRec::colors, &Colors::secondary),
    column("t.x, t.y", &FormRec::pair_sum, [](Row& row) { return static_cast<int>(row.i64() + row.i64()); }),
    column("t.f", &FormRec::flag)};

// The statement's column list and the reader come from one list, so they agree in count and order.
static_assert(select<kFormRec, "FROM t ORDER BY t.id"> == "SELECT t.id, t.note, t.p, t.s, t.x, t.y, t.f FROM t ORDER BY t.id");
// statement puts the column list between two given pieces of SQL; the trailing 0 is a column of
// the query that the form does not list.
static_assert(statement<kFormRec, "WITH u AS (SELECT 1) SELECT ", ", 0 FROM t"> ==
              "WITH u AS (SELECT 1) SELECT t.id, t.note, t.p, t.s, t.x, t.y, t.f, 0 FROM t");
static_assert(columns_of<kFormRec> == "t.id, t.note, t.p, t.s, t.x, t.y, t.f");

TEST(DbRowForm, ReadsTheRowsItsListSelectsAndKeepsTheFirstFault) {
  auto c = Connection::open_memory();
  // y has no type, which a STRICT table would refuse; here it lets the update below store text
  // where the reader wants an integer.
  testing_db::exec_ok(*c, "CREATE TABLE t (id INTEGER, note TEXT, p TEXT, s TEXT, x INTEGER, y, f INTEGER)");
  testing_db::exec_ok(*c, "INSERT INTO t VALUES (1, NULL, 'red', 'gold', 2, 3, 1), (2, 'n', 'blue', 'white', 4, 5, 0)");
  auto rows = query_all<FormRec>(*c, select<kFormRec, "FROM t ORDER BY t.id">, kFormRec.reader());
  ASSERT_TRUE(rows) << rows.error().message;
  ASSERT_EQ(rows->size(), 2u);
  const auto show = [](const FormRec& r) {
    return fmt::format("{} {} {}/{} {} {}", r.id, r.note.value_or("none"), r.colors.primary, r.colors.secondary,
                       r.pair_sum, r.flag);
  };
  EXPECT_EQ(show((*rows)[0]), "1 none red/gold 5 true");
  EXPECT_EQ(show((*rows)[1]), "2 n blue/white 9 false");
  // A bad column inside a function's run is the row's error, as for any other column.
  testing_db::exec_ok(*c, "UPDATE t SET y = 'z' WHERE id = 2");
  auto bad = query_all<FormRec>(*c, select<kFormRec, "FROM t ORDER BY t.id">, kFormRec.reader());
  // One bad row fails the whole query, although row 1 comes first and reads well.
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error().message, "column y holds text, expected an integer");
}

TEST(DbRow, OneStatementServesEveryRowOfABulkWrite) {
  auto c = Connection::open_memory();
  testing_db::exec_ok(*c, "CREATE TABLE t (i INTEGER NOT NULL, s TEXT, f INTEGER NOT NULL) STRICT");
  auto st = c->prepare("INSERT INTO t (i, s, f) VALUES (?1, ?2, ?3)");
  ASSERT_TRUE(st);
  for (int i = 0; i < 1000; ++i) {
    // The multiples of 3 from 0 to 999 are 334 rows with NULL, so COUNT(s), which skips NULL,
    // gives 666. The even numbers set f in 500 rows, and the numbers 0 to 999 add up to 499500.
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
  // The loop gave 1000 rows and the insert after the failure one more; the refused row added
  // nothing.
  EXPECT_EQ(testing_db::scalar_text(*c, "SELECT COUNT(*) FROM t"), "1001");
}

TEST(DbRow, AnEmptyTextIsBoundAsTextNeverAsNull) {
  auto c = Connection::open_memory();
  // NOT NULL turns an empty text that arrives as NULL into a failed insert.
  testing_db::exec_ok(*c, "CREATE TABLE t (s TEXT NOT NULL) STRICT");
  auto st = c->prepare("INSERT INTO t (s) VALUES (?1)");
  ASSERT_TRUE(st);
  // A default view has no data pointer; "" and an empty string have one.
  for (std::string_view v : {std::string_view(), std::string_view(""), std::string_view("x").substr(1)}) {
    // sqlite3_bind_text binds NULL when its pointer is null, so the default view is the case that
    // needs care.
    ASSERT_TRUE(run_bound(*st, v));
  }
  // The comparison gives 1 for an empty text, so the sum counts the rows that hold one: 3 of 3.
  EXPECT_EQ(testing_db::scalar_text(*c, "SELECT COUNT(*) || ' ' || SUM(s = '') FROM t"), "3 3");
}

}  // namespace
}  // namespace quill::db
