#pragma once
// Table rows described once: a row type's form lists its columns, each the SELECT expression
// that gives it and the member it fills, and from that one list come both the statement's
// column list and the row's reader, so a column cannot be added to one and missed in the other.
//   inline constexpr db::RowForm kMeetingForm{
//       db::column("id", &MeetingRow::game_id), db::column("day", &MeetingRow::day),
//       db::column("c.primary_color", &MeetingRow::colors, &TeamColors::primary),
//       db::column(kSeasonLineColumns, &MeetingRow::totals, read_stat_totals)};
//   constexpr std::string_view kMeetingsSql = db::select<kMeetingForm, "FROM games WHERE year = ?1">;
//   db::query_all<MeetingRow>(c, kMeetingsSql, kMeetingForm.reader(), year);
// A member is read by its type (the integers, bool from an integer flag, double, text and the
// optionals of those, as db::Row reads them); a member of a member by the pair of pointers; any
// other value by a function of the row, which may read several columns (its expression is then
// their list).
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "app/db/row.hpp"

namespace quill::db {

// Reads the next column into a value of a row member's type.
template <class T>
void read_row_value(Row& row, T& out) {
  if constexpr (std::is_same_v<T, std::int64_t>) out = row.i64();
  else if constexpr (std::is_same_v<T, std::int32_t>) out = row.i32();
  else if constexpr (std::is_same_v<T, std::uint8_t>) out = row.u8();
  else if constexpr (std::is_same_v<T, std::uint32_t>) out = row.u32();
  else if constexpr (std::is_same_v<T, bool>) out = row.flag();
  else if constexpr (std::is_same_v<T, double>) out = row.real();
  else if constexpr (std::is_same_v<T, std::string>) out = row.text();
  else if constexpr (std::is_same_v<T, std::optional<std::int64_t>>) out = row.opt_i64();
  else if constexpr (std::is_same_v<T, std::optional<std::int32_t>>) out = row.opt_i32();
  else if constexpr (std::is_same_v<T, std::optional<std::uint32_t>>) out = row.opt_u32();
  else if constexpr (std::is_same_v<T, std::optional<double>>) out = row.opt_real();
  else if constexpr (std::is_same_v<T, std::optional<std::string>>) out = row.opt_text();
  else static_assert(sizeof(T) == 0, "no column reader for this member's type: give the column a function");
}

// One column (or run of columns) of a row's form: its SELECT expression and how it fills the row.
template <class S, class Fill>
struct ColumnOf {
  std::string_view sql;
  Fill fill;  // void(Row&, S&)
};

template <class S, class M>
constexpr auto column(std::string_view sql, M S::*member) {
  return ColumnOf<S, M S::*>{sql, member};
}

template <class S, class M, class N>
struct MemberPath {
  M S::*outer;
  N M::*inner;
};

template <class S, class M, class N>
constexpr auto column(std::string_view sql, M S::*outer, N M::*inner) {
  return ColumnOf<S, MemberPath<S, M, N>>{sql, {outer, inner}};
}

template <class S, class M, class Read>
struct ReadInto {
  M S::*member;
  Read read;  // M(Row&)
};

template <class S, class M, class Read>
  requires std::is_invocable_r_v<M, Read, Row&>
constexpr auto column(std::string_view sql, M S::*member, Read read) {
  return ColumnOf<S, ReadInto<S, M, Read>>{sql, {member, read}};
}

namespace detail {

template <class S, class Fill>
void fill_column(Row& row, S& s, const Fill& fill) {
  if constexpr (std::is_member_object_pointer_v<Fill>) {
    read_row_value(row, s.*fill);
  } else if constexpr (requires { fill.inner; }) {
    read_row_value(row, (s.*fill.outer).*fill.inner);
  } else {
    s.*fill.member = fill.read(row);
  }
}

}  // namespace detail

template <class S, class... Fill>
class RowForm {
 public:
  constexpr explicit RowForm(ColumnOf<S, Fill>... columns) : columns_(columns...) {}

  // The row's columns from the current one on, left to right; the first bad column is kept by
  // `row` for its done().
  void read_into(Row& row, S& out) const {
    std::apply([&](const auto&... c) { (detail::fill_column(row, out, c.fill), ...); }, columns_);
  }

  DbResult<S> read(const Statement& st, int first_column = 0) const {
    Row row(st, first_column);
    S out{};
    read_into(row, out);
    return row.done(std::move(out));
  }

  // A reader for db::query_all and its kin.
  auto reader() const {
    return [this](const Statement& st) { return read(st); };
  }

  // The column list, "a, b, c": its length when `out` is null.
  constexpr std::size_t write_list(char* out) const {
    std::size_t n = 0;
    bool first = true;
    const auto put = [&](std::string_view s) {
      for (const char ch : s) {
        if (out != nullptr) out[n] = ch;
        ++n;
      }
    };
    std::apply(
        [&](const auto&... c) {
          ((put(first ? std::string_view{} : std::string_view{", "}), put(c.sql), first = false), ...);
        },
        columns_);
    return n;
  }

 private:
  std::tuple<ColumnOf<S, Fill>...> columns_;
};

// Constant text given as a template argument, so that a statement can be put together at
// compile time from its parts.
template <std::size_t N>
struct Text {
  consteval Text(const char (&s)[N]) {  // NOLINT: implicit from literals on purpose
    for (std::size_t i = 0; i < N; ++i) chars[i] = s[i];
  }
  constexpr std::string_view view() const { return {chars.data(), N - 1}; }
  std::array<char, N> chars{};
};

namespace detail {

// `before`, the list, `gap` and `after`.
template <const auto& Form, Text Before, Text After, Text Gap>
constexpr auto statement_text() {
  constexpr std::size_t list = Form.write_list(nullptr);
  constexpr std::string_view before = Before.view();
  constexpr std::string_view after = After.view();
  constexpr std::string_view gap = Gap.view();
  std::array<char, before.size() + list + gap.size() + after.size()> text{};
  std::size_t n = 0;
  for (const char ch : before) text[n++] = ch;
  n += Form.write_list(text.data() + n);
  for (const char ch : gap) text[n++] = ch;
  for (const char ch : after) text[n++] = ch;
  return text;
}

template <const auto& Form, Text Before, Text After, Text Gap>
inline constexpr auto kStatementText = statement_text<Form, Before, After, Gap>();

template <const auto& Form, Text Before, Text After, Text Gap>
inline constexpr std::string_view statement_view{kStatementText<Form, Before, After, Gap>.data(),
                                                 kStatementText<Form, Before, After, Gap>.size()};

}  // namespace detail

// `Before`, the form's column list and `After`, as one constant text: for a statement whose
// list stands inside other text (a WITH before it, more columns after it).
template <const auto& Form, Text Before, Text After>
inline constexpr std::string_view statement = detail::statement_view<Form, Before, After, "">;

// "SELECT <the form's columns> <Rest>".
template <const auto& Form, Text Rest>
inline constexpr std::string_view select = detail::statement_view<Form, "SELECT ", Rest, " ">;

// The form's column list alone.
template <const auto& Form>
inline constexpr std::string_view columns_of = statement<Form, "", "">;

}  // namespace quill::db
