/*
 * Turns columns of the current row into C++ values, with a DbError where SQLite would convert
 * silently. A reader looks at the stored type before it takes the value, and the narrower integer
 * readers go through the 64-bit ones, so a wrong type is reported ahead of a bad range. The
 * optional readers answer NULL before that type check. The statement must stand on a row, as a
 * step that found one leaves it.
 */
#include "app/db/query.hpp"

#include <sqlite3.h>

#include <fmt/core.h>

namespace quill::db {

namespace {

std::string_view type_name(int type) {
  switch (type) {
    case SQLITE_INTEGER: return "an integer";
    case SQLITE_FLOAT: return "a real";
    case SQLITE_TEXT: return "text";
    case SQLITE_BLOB: return "a blob";
    default: return "NULL";
  }
}

// SQLite can give a null name, as when memory runs out; the zero-based index then stands in, "#2"
// for the third column.
std::string column_label(const Statement& st, int col) {
  const char* name = sqlite3_column_name(st.raw(), col);
  return name ? std::string(name) : fmt::format("#{}", col);
}

// Asks for the type again, so it must run before the value is taken: once SQLite has converted a
// column, its reported type is undefined.
DbError wrong_type(const Statement& st, int col, std::string_view wanted) {
  return DbError{SQLITE_MISMATCH, fmt::format("column {} holds {}, expected {}", column_label(st, col),
                                              type_name(st.column_type(col)), wanted)};
}

// The range is tested on the 64-bit value, before the cast could wrap it: 2147483647 passes,
// 2147483648 is SQLITE_RANGE.
DbResult<std::int32_t> narrow(const Statement& st, int col, std::int64_t v) {
  if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
    return unexpected(DbError{SQLITE_RANGE, fmt::format("column {} holds {}, out of the 32-bit range",
                                                        column_label(st, col), v)});
  return static_cast<std::int32_t>(v);
}

// 4294967295 passes; 4294967296 and -1 are refused, where a bare cast would give 0 and 4294967295.
DbResult<std::uint32_t> narrow_unsigned(const Statement& st, int col, std::int64_t v) {
  if (v < 0 || v > std::int64_t{std::numeric_limits<std::uint32_t>::max()})
    return unexpected(DbError{SQLITE_RANGE, fmt::format("column {} holds {}, out of the unsigned 32-bit range",
                                                        column_label(st, col), v)});
  return static_cast<std::uint32_t>(v);
}

}  // namespace

DbResult<std::int64_t> int_column(const Statement& st, int col) {
  if (st.column_type(col) != SQLITE_INTEGER) return unexpected(wrong_type(st, col, "an integer"));
  return st.column_int64(col);
}

DbResult<std::optional<std::int64_t>> opt_int_column(const Statement& st, int col) {
  // Tested first, since the type check below would refuse NULL too.
  if (st.is_null(col)) return std::optional<std::int64_t>{};
  if (st.column_type(col) != SQLITE_INTEGER) return unexpected(wrong_type(st, col, "an integer or NULL"));
  return std::optional<std::int64_t>(st.column_int64(col));
}

DbResult<void> int_columns_or_zero(const Statement& st, int first, std::span<std::int64_t> out) {
  for (std::size_t i = 0; i < out.size(); ++i) {
    const int col = first + static_cast<int>(i);
    sqlite3_value* v = sqlite3_column_value(st.raw(), col);
    switch (sqlite3_value_type(v)) {
      case SQLITE_INTEGER: out[i] = sqlite3_value_int64(v); break;
      case SQLITE_NULL: out[i] = 0; break;
      // Called for its error alone: the type here is neither integer nor NULL, so it cannot
      // succeed. The elements of `out` before i are already written by then.
      default: return unexpected(opt_int_column(st, col).error());
    }
  }
  return {};
}

DbResult<std::int32_t> i32_column(const Statement& st, int col) {
  QUILL_TRY(auto v, int_column(st, col));
  return narrow(st, col, v);
}

DbResult<std::uint8_t> u8_column(const Statement& st, int col) {
  QUILL_TRY(auto v, int_column(st, col));
  // Without this check 256 would come out as 0.
  if (v < 0 || v > 255)
    return unexpected(DbError{SQLITE_RANGE, fmt::format("column {} holds {}, out of the 8-bit range", column_label(st, col), v)});
  return static_cast<std::uint8_t>(v);
}

DbResult<std::optional<std::int32_t>> opt_i32_column(const Statement& st, int col) {
  QUILL_TRY(auto v, opt_int_column(st, col));
  if (!v) return std::optional<std::int32_t>{};
  QUILL_TRY(auto n, narrow(st, col, *v));
  return std::optional<std::int32_t>(n);
}

DbResult<std::uint32_t> u32_column(const Statement& st, int col) {
  QUILL_TRY(auto v, int_column(st, col));
  return narrow_unsigned(st, col, v);
}

DbResult<std::optional<std::uint32_t>> opt_u32_column(const Statement& st, int col) {
  QUILL_TRY(auto v, opt_int_column(st, col));
  if (!v) return std::optional<std::uint32_t>{};
  QUILL_TRY(auto n, narrow_unsigned(st, col, *v));
  return std::optional<std::uint32_t>(n);
}

DbResult<double> real_column(const Statement& st, int col) {
  const int type = st.column_type(col);
  // An integer 3 reads as 3.0; one beyond 2^53 in size may be rounded to the nearest double.
  if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return unexpected(wrong_type(st, col, "a real"));
  return st.column_double(col);
}

DbResult<std::optional<double>> opt_real_column(const Statement& st, int col) {
  if (st.is_null(col)) return std::optional<double>{};
  const int type = st.column_type(col);
  if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return unexpected(wrong_type(st, col, "a real or NULL"));
  return std::optional<double>(st.column_double(col));
}

DbResult<std::string> text_column(const Statement& st, int col) {
  // A number is refused here, not rendered as its digits.
  if (st.column_type(col) != SQLITE_TEXT) return unexpected(wrong_type(st, col, "text"));
  return st.column_text(col);
}

DbResult<std::optional<std::string>> opt_text_column(const Statement& st, int col) {
  // Only NULL gives no value; an empty text is a present, empty string.
  if (st.is_null(col)) return std::optional<std::string>{};
  if (st.column_type(col) != SQLITE_TEXT) return unexpected(wrong_type(st, col, "text or NULL"));
  return std::optional<std::string>(st.column_text(col));
}

}  // namespace quill::db
