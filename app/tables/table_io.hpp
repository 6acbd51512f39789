#pragma once
// What every table file shares: a database result turned into the command layer's error, and
// the one-column row readers.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "app/db/query.hpp"
#include "app/error.hpp"
#include "common/result.hpp"

namespace quill::app {

template <class T>
Result<T, AppError> lift(db::DbResult<T> r) {
  if (!r) return unexpected(AppError(r.error()));
  return std::move(r).value();
}

inline db::DbResult<std::int64_t> first_int(const db::Statement& st) { return db::int_column(st, 0); }
inline db::DbResult<std::optional<std::string>> first_opt_text(const db::Statement& st) {
  return db::opt_text_column(st, 0);
}

}  // namespace quill::app
