#pragma once
// Small readers over prepared statements: bind the parameters in order, take the first row or
// every row, and read columns with their types checked, so that a value of the wrong kind in
// a damaged file is an error and never a silent zero.
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/db/sqlite.hpp"
#include "common/result.hpp"

namespace quill::db {

namespace detail {
template <class P>
void bind_all(Statement& st, int index, const P& p) {
  st.bind(index, p);
}
template <class P, class... Rest>
void bind_all(Statement& st, int index, const P& p, const Rest&... rest) {
  st.bind(index, p);
  bind_all(st, index + 1, rest...);
}
}  // namespace detail

// The statement with `params` bound to ?1, ?2, ...: one the connection keeps for the text, as
// every statement of these readers is a constant of the program run again and again.
template <class... P>
DbResult<Statement> prepare_bound(Connection& c, std::string_view sql, const P&... params) {
  auto st = c.prepare_kept(sql);
  if (!st) return st;
  if constexpr (sizeof...(P) > 0) detail::bind_all(*st, 1, params...);
  return st;
}

// The first row read by `read` (Statement -> DbResult<T>), or none when there is no row.
template <class T, class Read, class... P>
DbResult<std::optional<T>> query_first(Connection& c, std::string_view sql, Read&& read, const P&... params) {
  QUILL_TRY(Statement st, prepare_bound(c, sql, params...));
  QUILL_TRY(const bool row, st.step());
  if (!row) return std::optional<T>{};
  QUILL_TRY(T v, read(st));
  return std::optional<T>(std::move(v));
}

// The first row, which must exist ("Query returned no rows" otherwise).
template <class T, class Read, class... P>
DbResult<T> query_row(Connection& c, std::string_view sql, Read&& read, const P&... params) {
  QUILL_TRY(std::optional<T> r, query_first<T>(c, sql, std::forward<Read>(read), params...));
  if (!r) return unexpected(no_rows_error());
  return std::move(*r);
}

// Every row, in the order the query gives them.
template <class T, class Read, class... P>
DbResult<std::vector<T>> query_all(Connection& c, std::string_view sql, Read&& read, const P&... params) {
  QUILL_TRY(Statement st, prepare_bound(c, sql, params...));
  std::vector<T> out;
  for (;;) {
    QUILL_TRY(const bool row, st.step());
    if (!row) return out;
    QUILL_TRY(T v, read(st));
    out.push_back(std::move(v));
  }
}

// Typed columns. NULL is refused where the reader takes no optional value.
DbResult<std::int64_t> int_column(const Statement& st, int col);
DbResult<std::optional<std::int64_t>> opt_int_column(const Statement& st, int col);
// Columns first .. first + out.size() - 1 as integers, NULL as 0, into `out`; a column of
// another type is the error opt_int_column gives. One call into the library a column, for rows
// read by the hundred thousand.
DbResult<void> int_columns_or_zero(const Statement& st, int first, std::span<std::int64_t> out);
// An integer that must fit 32 signed bits.
DbResult<std::int32_t> i32_column(const Statement& st, int col);
DbResult<std::optional<std::int32_t>> opt_i32_column(const Statement& st, int col);
// An integer that must fit 8 unsigned bits.
DbResult<std::uint8_t> u8_column(const Statement& st, int col);
// An integer that must fit an unsigned 32-bit value (a seed, a slot): a negative one is a range error.
DbResult<std::uint32_t> u32_column(const Statement& st, int col);
DbResult<std::optional<std::uint32_t>> opt_u32_column(const Statement& st, int col);
// A real; an integer is taken as its value.
DbResult<double> real_column(const Statement& st, int col);
DbResult<std::optional<double>> opt_real_column(const Statement& st, int col);
DbResult<std::string> text_column(const Statement& st, int col);
DbResult<std::optional<std::string>> opt_text_column(const Statement& st, int col);

}  // namespace quill::db
