/*
 * A shelf passes its one idle statement from holder to holder; emptying the map closes each shelf
 * first, and holders may still share it.
 */
#include "app/db/kept_statements.hpp"

namespace quill::db {

void StatementShelf::give_back(sqlite3_stmt* st) {
  sqlite3_reset(st);
  sqlite3_clear_bindings(st);
  // A second statement of the text, made while the first was out, may find the place taken.
  if (closed_ || idle_ != nullptr) {
    sqlite3_finalize(st);
    return;
  }
  idle_ = st;
}

void StatementShelf::close() {
  closed_ = true;
  if (idle_ != nullptr) sqlite3_finalize(idle_);
  idle_ = nullptr;
}

std::shared_ptr<StatementShelf> KeptStatements::shelf(std::string_view sql) {
  if (const auto it = shelves_.find(sql); it != shelves_.end()) return it->second;
  if (shelves_.size() >= kMaxTexts) clear();
  return shelves_.emplace(std::string(sql), std::make_shared<StatementShelf>()).first->second;
}

void KeptStatements::clear() {
  for (auto& [sql, shelf] : shelves_) shelf->close();
  shelves_.clear();
}

}  // namespace quill::db
