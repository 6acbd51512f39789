/*
 * Carries one recruiting class from a copy database to a save as SQLite's own values, whatever
 * their types. The rewind deletes class y from the copy, so load_signed_class finds rows only once
 * such players exist there again. The column list in ClassRows fixes both the INSERT's text and
 * the binding order, so each row must hold one value per column in that order.
 */
#include "app/tables/warm_up.hpp"

#include <sqlite3.h>

#include "app/tables/table_io.hpp"

namespace quill::app {

void ValueFree::operator()(sqlite3_value* v) const { sqlite3_value_free(v); }

namespace {

constexpr std::string_view kDeleteClassSql = "DELETE FROM players WHERE hs_class=?1";
constexpr std::string_view kRewindGameSql =
    "UPDATE game SET year=?1,phase='recruiting',user_program_id=NULL WHERE id=1";
constexpr std::string_view kSignedClassSql = "SELECT * FROM players WHERE status='rostered' AND hs_class=?1 ORDER BY id";

// A quote inside the name is doubled: a"b becomes "a""b", still one identifier.
std::string quoted_identifier(std::string_view name) {
  std::string out = "\"";
  for (char ch : name) {
    if (ch == '"') out += '"';
    out += ch;
  }
  out += '"';
  return out;
}

}  // namespace

Result<void, AppError> rewind_to_recruiting(db::Connection& copy, std::int64_t y) {
  if (auto r = run_statement(copy, kDeleteClassSql, y); !r) return r;
  return run_statement(copy, kRewindGameSql, y);
}

Result<ClassRows, AppError> load_signed_class(db::Connection& copy, std::int64_t y) {
  QUILL_TRY(auto st, db::prepare_bound(copy, kSignedClassSql, y));
  ClassRows out;
  const int n = st.column_count();
  for (int i = 0; i < n; ++i) out.columns.emplace_back(sqlite3_column_name(st.raw(), i));
  for (;;) {
    QUILL_TRY(auto more, st.step());
    if (!more) break;
    std::vector<DynamicValue> row;
    row.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
      // SQLite's column value lasts only until the next step, so the row keeps a duplicate. An SQL
      // NULL still duplicates to an object; a null pointer means memory ran out.
      DynamicValue v(sqlite3_value_dup(sqlite3_column_value(st.raw(), i)));
      if (!v) return unexpected(AppError(db::DbError{SQLITE_NOMEM, "out of memory"}));
      row.push_back(std::move(v));
    }
    out.rows.push_back(std::move(row));
  }
  return out;
}

std::string class_insert_sql(const std::vector<std::string>& columns) {
  std::string names, marks;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (i > 0) {
      names += ',';
      marks += ',';
    }
    names += quoted_identifier(columns[i]);
    marks += '?';
  }
  return "INSERT INTO players (" + names + ") VALUES (" + marks + ")";
}

Result<void, AppError> replace_class_rows(db::Connection& save, std::int64_t y, const ClassRows& rows) {
  QUILL_TRY(auto tx, db::Transaction::begin(save));
  // Deletes class y whatever the status, while load_signed_class takes rostered players alone.
  if (auto r = run_statement(save, kDeleteClassSql, y); !r) return r;
  // Built from the copy's own column names, so columns added later travel too.
  QUILL_TRY(auto st, save.prepare(class_insert_sql(rows.columns)));
  for (const auto& row : rows.rows) {
    // SQLite refuses new bindings on a stepped statement until it is reset.
    st.reset();
    for (std::size_t i = 0; i < row.size(); ++i) {
      const int rc = sqlite3_bind_value(st.raw(), static_cast<int>(i) + 1, row[i].get());
      if (rc != SQLITE_OK) return unexpected(AppError(save.last_error(rc)));
    }
    QUILL_TRY(st.run());
  }
  return commit_transaction(tx);
}

}  // namespace quill::app
