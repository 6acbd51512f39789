#pragma once
// Prepared statements kept by a connection for the texts it runs again and again, so that a
// command that runs a statement many times, or one that every call of a command runs, prepares
// it once for the connection: a shelf per text holds the statement while nobody uses it.
#include <sqlite3.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "app/db/change_ledger.hpp"

namespace quill::db {

// The place of one text's statement. A statement handed out goes back here when its holder
// lets it go, reset and unbound; into a closed shelf, or a full one, it is finalized instead.
class StatementShelf {
 public:
  sqlite3_stmt* take() {
    sqlite3_stmt* st = idle_;
    idle_ = nullptr;
    return st;
  }
  void give_back(sqlite3_stmt* st);
  void close();

  std::shared_ptr<const TableSet> tables;  // what the text reads, as named when prepared

 private:
  sqlite3_stmt* idle_ = nullptr;
  bool closed_ = false;
};

class KeptStatements {
 public:
  KeptStatements() = default;
  KeptStatements(const KeptStatements&) = delete;
  KeptStatements& operator=(const KeptStatements&) = delete;
  ~KeptStatements() { clear(); }

  // The shelf of the text, made empty when new.
  std::shared_ptr<StatementShelf> shelf(std::string_view sql);
  // Every idle statement finalized and every shelf closed.
  void clear();

 private:
  // More texts than a program of ours runs: past this the shelves start over, so that texts made
  // at run time (a count of rows in a multi-row insert) cannot grow the connection without end.
  static constexpr std::size_t kMaxTexts = 2048;
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, std::shared_ptr<StatementShelf>, Hash, std::equal_to<>> shelves_;
};

}  // namespace quill::db
