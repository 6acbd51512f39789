#pragma once
// Which tables a connection has changed, and which a read looked at, so that a result derived
// from some tables is known to stand for as long as none of them changes: every row a
// statement of the connection inserts, updates or deletes counts against its table (the
// library's pre-update hook), and every table a statement reads is named to the connection as
// the statement is prepared (its authorizer). A copy of pages into the connection's file counts
// as a change of every table; a change of the schema is for the reader of the stamp to see (the
// file's schema version).
//
// Where the library was built without the pre-update hook, every change counts against every
// table: results then stand only while the connection changes nothing, as one stamp of the
// whole file would give.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace quill::db {

// A table of a connection's files, by an id shared by every connection of the process.
using TableId = std::uint32_t;

// The id of "<database>.<table>" (e.g. "main.box_lines").
TableId table_id(std::string_view database, std::string_view table);

// A set of tables, sorted, each once.
class TableSet {
 public:
  void add(TableId t);
  void add(const TableSet& other);
  bool empty() const { return ids_.empty(); }
  const std::vector<TableId>& ids() const { return ids_; }
  friend bool operator==(const TableSet&, const TableSet&) = default;

 private:
  std::vector<TableId> ids_;
};

class ChangeLedger {
 public:
  // Hooks itself onto the connection; it must outlive every statement of it.
  explicit ChangeLedger(sqlite3* db);
  ~ChangeLedger();
  ChangeLedger(const ChangeLedger&) = delete;
  ChangeLedger& operator=(const ChangeLedger&) = delete;

  // Whether changes are counted per table (the library has the pre-update hook).
  static bool counts_each_table();

  // A count that moves with every row of the table the connection changes (with every change
  // of any table where changes are not counted per table, and with every copy into the file).
  std::uint64_t changes_of(TableId t) const;
  // Every change so far, whatever its table.
  std::uint64_t changes() const;
  // Pages copied into the connection's file from elsewhere (a backup): every table changed.
  void everything_changed() { ++epoch_; }

  // A result was kept inside the open transaction (in a pause of its writes): undoing the
  // transaction, or a savepoint of it, then counts as a change of every table, as the rows
  // that result read may be gone while no count moved.
  void kept_inside_transaction() { kept_inside_ = true; }
  void rolled_back_to_savepoint() {
    if (kept_inside_) ++epoch_;
  }
  // The transaction is committed: what was kept inside it stands on the file.
  void committed() { kept_inside_ = false; }

  // The tables a statement reads, as named while it is prepared (between these two calls).
  void begin_prepare();
  TableSet end_prepare();

  // Reads in progress, innermost last: every table a statement of the connection reads while
  // one is open is added to the innermost, and closing it adds its tables to the one around it.
  void begin_recording();
  TableSet end_recording();
  bool recording() const { return !recordings_.empty(); }
  // A serial of the innermost recording, so that a statement names its tables once to each.
  std::uint64_t recording_serial() const { return recordings_.empty() ? 0 : recordings_.back().serial; }
  void note(const TableSet& tables);

 private:
  struct Recording {
    std::uint64_t serial = 0;
    TableSet tables;
  };
  // A few recent names and their ids: most runs of changes hit one table, so most lookups end
  // at the first name compared.
  struct Recent {
    std::string database, table;
    TableId id = 0;
    bool used = false;
  };

  // The row ids are the library's 64-bit integers (sqlite3_int64, a long long): the hook's type
  // is checked where it is set.
  static void on_change(void* self, sqlite3* db, int op, const char* database, const char* table, long long,
                        long long);
  static void on_rollback(void* self);
  static int on_authorize(void* self, int action, const char* a, const char* b, const char* database,
                          const char* trigger);
  TableId id_of(const char* database, const char* table);
  void read_by_statement(const char* database, const char* table);

  sqlite3* db_ = nullptr;
  std::vector<std::uint64_t> counts_;  // by TableId
  std::uint64_t total_ = 0;
  std::uint64_t epoch_ = 0;            // schema changes and copies: every table changed
  bool kept_inside_ = false;           // a result kept inside the open transaction
  std::array<Recent, 4> recent_{};
  std::size_t next_recent_ = 0;
  bool preparing_ = false;
  TableSet prepared_;
  std::vector<Recording> recordings_;
  std::uint64_t next_serial_ = 1;
};

}  // namespace quill::db
