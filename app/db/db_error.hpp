#pragma once
// The database's error as a value of its own, apart from the connection and the library's
// header, so that the application's error can carry one without seeing either.
#include <string>
#include <string_view>

#include "common/result.hpp"

namespace quill::db {

// The two result codes of the library this header names; sqlite.cpp checks them against the
// library's own.
inline constexpr int kErrorCode = 1;  // SQLITE_ERROR
inline constexpr int kDoneCode = 101;  // SQLITE_DONE

// The library's error: its result code and its message text.
struct DbError {
  int code = kErrorCode;
  std::string message;
  // The primary result code, whether or not extended codes are on for the connection.
  int primary() const { return code & 0xff; }
};

// The error of a query that had to give a row and gave none.
inline constexpr std::string_view kNoRowsText = "Query returned no rows";
inline DbError no_rows_error() { return DbError{kDoneCode, std::string(kNoRowsText)}; }

template <class T>
using DbResult = Result<T, DbError>;

}  // namespace quill::db
