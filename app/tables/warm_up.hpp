#pragma once
// The rows the warm-up of a new save moves: the copy turned back into the recruiting phase of
// the year before, and the signed class copied back column for column under the same ids.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "common/result.hpp"

struct sqlite3_value;

namespace quill::app {

// The copy's players of class y leave and its game row stands in the recruiting phase of y,
// with no user program.
Result<void, AppError> rewind_to_recruiting(db::Connection& copy, std::int64_t y);

// Every column of the rostered players of class y, as SQLite's own dynamic values.
struct ValueFree {
  void operator()(sqlite3_value* v) const;
};
using DynamicValue = std::unique_ptr<sqlite3_value, ValueFree>;
struct ClassRows {
  std::vector<std::string> columns;              // in query order
  std::vector<std::vector<DynamicValue>> rows;   // by id
};
Result<ClassRows, AppError> load_signed_class(db::Connection& copy, std::int64_t y);

// The INSERT for these columns, each quoted as an identifier.
std::string class_insert_sql(const std::vector<std::string>& columns);

// In one transaction: the save's players of class y are replaced by the rows.
Result<void, AppError> replace_class_rows(db::Connection& save, std::int64_t y, const ClassRows& rows);

}  // namespace quill::app
