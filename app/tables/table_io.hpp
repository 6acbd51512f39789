#pragma once
// What every table file shares: statements run with the failure as the command layer's error
// (a database result converts to it as it is returned), the one-column row readers and the
// reader of two integer columns.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/db/query.hpp"
#include "app/db/row.hpp"
#include "app/error.hpp"
#include "common/result.hpp"

namespace quill::app {

// Commits, the failure as the command layer's error.
inline Result<void, AppError> commit_transaction(db::Transaction& tx) { return tx.commit(); }

// Prepares, binds ?1, ?2, ... and runs a statement without rows.
template <class... P>
Result<void, AppError> run_statement(db::Connection& c, std::string_view sql, const P&... params) {
  QUILL_TRY(auto st, db::prepare_bound(c, sql, params...));
  return st.run();
}

// The one integer of a query that gives exactly one row, such as SELECT EXISTS (...).
template <class... P>
Result<std::int64_t, AppError> query_int(db::Connection& c, std::string_view sql, const P&... params) {
  return db::query_row<std::int64_t>(
      c, sql, [](const db::Statement& st) { return db::int_column(st, 0); }, params...);
}

// Every row of a query of two integer columns, in the order it gives them.
template <class... P>
Result<std::vector<std::pair<std::int64_t, std::int64_t>>, AppError> query_int_pairs(db::Connection& c,
                                                                                    std::string_view sql,
                                                                                    const P&... params) {
  using Pair = std::pair<std::int64_t, std::int64_t>;
  return db::query_all<Pair>(
      c, sql,
      [](const db::Statement& st) -> db::DbResult<Pair> {
        db::Row row(st);
        Pair p{row.i64(), row.i64()};
        return row.done(p);
      },
      params...);
}

inline db::DbResult<std::int64_t> first_int(const db::Statement& st) { return db::int_column(st, 0); }
inline db::DbResult<std::optional<std::string>> first_opt_text(const db::Statement& st) {
  return db::opt_text_column(st, 0);
}

}  // namespace quill::app
