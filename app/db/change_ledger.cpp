// The library declares its pre-update hook only when told it was built with it; the build
// checks that it was (QUILL_HAVE_PREUPDATE_HOOK), so this comes before the first include of it.
#if QUILL_HAVE_PREUPDATE_HOOK
#define SQLITE_ENABLE_PREUPDATE_HOOK 1
#endif
#include "app/db/change_ledger.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

namespace quill::db {

namespace {

// Names to ids for every connection of the process: a result read on one connection may be
// stamped with tables another connection named.
struct TableNames {
  std::mutex m;
  std::map<std::string, TableId, std::less<>> ids;
};

TableNames& table_names() {
  static TableNames names;
  return names;
}

}  // namespace

TableId table_id(std::string_view database, std::string_view table) {
  std::string name;
  name.reserve(database.size() + 1 + table.size());
  name.append(database).append(1, '.').append(table);
  TableNames& names = table_names();
  std::lock_guard lock(names.m);
  const auto [it, fresh] = names.ids.try_emplace(std::move(name), static_cast<TableId>(names.ids.size()));
  return it->second;
}

void TableSet::add(TableId t) {
  const auto at = std::lower_bound(ids_.begin(), ids_.end(), t);
  if (at == ids_.end() || *at != t) ids_.insert(at, t);
}

void TableSet::add(const TableSet& other) {
  for (const TableId t : other.ids_) add(t);
}

bool ChangeLedger::counts_each_table() { return QUILL_HAVE_PREUPDATE_HOOK != 0; }

ChangeLedger::ChangeLedger(sqlite3* db) : db_(db) {
#if QUILL_HAVE_PREUPDATE_HOOK
  sqlite3_preupdate_hook(db_, &ChangeLedger::on_change, this);
#endif
  sqlite3_set_authorizer(db_, &ChangeLedger::on_authorize, this);
  sqlite3_rollback_hook(db_, &ChangeLedger::on_rollback, this);
}

// Every rollback, the library's own after a failure included.
void ChangeLedger::on_rollback(void* self) {
  auto* ledger = static_cast<ChangeLedger*>(self);
  if (ledger->kept_inside_) ++ledger->epoch_;
  ledger->kept_inside_ = false;
}

ChangeLedger::~ChangeLedger() {
#if QUILL_HAVE_PREUPDATE_HOOK
  sqlite3_preupdate_hook(db_, nullptr, nullptr);
#endif
  sqlite3_set_authorizer(db_, nullptr, nullptr);
  sqlite3_rollback_hook(db_, nullptr, nullptr);
}

std::uint64_t ChangeLedger::changes_of(TableId t) const {
  // Both parts only grow, so their sum moves whenever either does.
  if (!counts_each_table()) return static_cast<std::uint64_t>(sqlite3_total_changes64(db_)) + epoch_;
  return (t < counts_.size() ? counts_[t] : 0) + epoch_;
}

std::uint64_t ChangeLedger::changes() const {
  if (!counts_each_table()) return static_cast<std::uint64_t>(sqlite3_total_changes64(db_)) + epoch_;
  return total_ + epoch_;
}

TableId ChangeLedger::id_of(const char* database, const char* table) {
  const std::string_view d = database != nullptr ? database : "main";
  const std::string_view t = table != nullptr ? table : "";
  for (const Recent& r : recent_) {
    if (r.used && r.table == t && r.database == d) return r.id;
  }
  const TableId id = table_id(d, t);
  recent_[next_recent_] = Recent{std::string(d), std::string(t), id, true};
  next_recent_ = (next_recent_ + 1) % recent_.size();
  return id;
}

void ChangeLedger::on_change(void* self, sqlite3*, int, const char* database, const char* table, long long,
                             long long) {
  auto& ledger = *static_cast<ChangeLedger*>(self);
  const TableId id = ledger.id_of(database, table);
  if (id >= ledger.counts_.size()) ledger.counts_.resize(id + 1, 0);
  ++ledger.counts_[id];
  ++ledger.total_;
}

int ChangeLedger::on_authorize(void* self, int action, const char* a, const char*, const char* database,
                               const char*) {
  // SQLITE_READ names the table of every column a statement reads, and a table a statement
  // counts or checks without reading a column with an empty column name.
  if (action == SQLITE_READ && a != nullptr) static_cast<ChangeLedger*>(self)->read_by_statement(database, a);
  return SQLITE_OK;
}

void ChangeLedger::read_by_statement(const char* database, const char* table) {
  const TableId id = id_of(database, table);
  if (preparing_) {
    prepared_.add(id);
  } else if (!recordings_.empty()) {
    // a statement prepared again as it steps (the schema changed), or one of sqlite3_exec's
    recordings_.back().tables.add(id);
  }
}

void ChangeLedger::begin_prepare() {
  preparing_ = true;
  prepared_ = TableSet{};
}

TableSet ChangeLedger::end_prepare() {
  preparing_ = false;
  return std::move(prepared_);
}

void ChangeLedger::begin_recording() { recordings_.push_back(Recording{next_serial_++, {}}); }

TableSet ChangeLedger::end_recording() {
  if (recordings_.empty()) return {};
  TableSet tables = std::move(recordings_.back().tables);
  recordings_.pop_back();
  if (!recordings_.empty()) recordings_.back().tables.add(tables);
  return tables;
}

void ChangeLedger::note(const TableSet& tables) {
  if (!recordings_.empty()) recordings_.back().tables.add(tables);
}

}  // namespace quill::db
