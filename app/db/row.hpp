#pragma once
// One-line row readers and re-bound statements for bulk writes.
//
// A `Row` reads the current row's columns left to right with their types checked. It keeps
// the first bad column and answers defaults after it, so a row reader is one line per column
// and one check at the end, the way json::Reader keeps its first error:
//   db::Row row(st);
//   MeetingRow m{row.i64(), row.i32(), row.text(), row.i64(), row.u32(), row.u32()};
//   return row.done(std::move(m));
// (Members of a braced list are evaluated left to right, so the columns are read in order.)
// A table row's reader is its form's (app/db/row_form.hpp), which reads through a Row and takes
// the statement's column list from the same list; a Row by hand is for the readers a form does
// not fit, such as a run of columns read by one function.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "app/db/query.hpp"
#include "app/db/sqlite.hpp"

namespace quill::db {

class Row {
 public:
  explicit Row(const Statement& st, int first_column = 0) : st_(st), col_(first_column) {}

  std::int64_t i64() { return take(int_column(st_, col_++)); }
  std::int32_t i32() { return take(i32_column(st_, col_++)); }
  std::uint8_t u8() { return take(u8_column(st_, col_++)); }
  std::optional<std::int64_t> opt_i64() { return take(opt_int_column(st_, col_++)); }
  std::optional<std::int32_t> opt_i32() { return take(opt_i32_column(st_, col_++)); }
  std::uint32_t u32() { return take(u32_column(st_, col_++)); }
  std::optional<std::uint32_t> opt_u32() { return take(opt_u32_column(st_, col_++)); }
  // An integer column holding a flag: non-zero is true.
  bool flag() { return i64() != 0; }
  // A REAL column; an integer is taken as its value (SQLite stores whole reals as integers
  // in columns without a declared type).
  double real() { return take(real_column(st_, col_++)); }
  std::optional<double> opt_real() { return take(opt_real_column(st_, col_++)); }
  std::string text() { return take(text_column(st_, col_++)); }
  std::optional<std::string> opt_text() { return take(opt_text_column(st_, col_++)); }
  void skip(int columns = 1) { col_ += columns; }

  bool ok() const { return !error_.has_value(); }
  const std::optional<DbError>& error() const { return error_; }

  // The value read, or the first column error.
  template <class T>
  DbResult<T> done(T value) const {
    if (error_) return unexpected(*error_);
    return value;
  }

 private:
  template <class T>
  T take(DbResult<T> r) {
    if (r) return std::move(r).value();
    if (!error_) error_ = std::move(r).error();
    return T{};
  }

  const Statement& st_;
  int col_;
  std::optional<DbError> error_;
};

// Resets the statement, binds `params` to ?1, ?2, ... and steps it to the end: one prepared
// statement serves every row of a bulk write.
template <class... P>
DbResult<void> run_bound(Statement& st, const P&... params) {
  st.reset();
  if constexpr (sizeof...(P) > 0) detail::bind_all(st, 1, params...);
  return st.run();
}

}  // namespace quill::db
