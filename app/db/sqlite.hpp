#pragma once
// A thin, move-only wrapper over SQLite: connections, prepared statements with numbered
// parameters, and transactions that roll back unless committed. SQL text is always a constant
// of the program; outside input is bound, never spliced. The library's own header stays with
// the database layer and the tables: here its handles are only named.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/db/db_error.hpp"
#include "common/result.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace quill::db {

// The library's codes the statement's inline parts use, checked against its own in sqlite.cpp.
inline constexpr int kOkCode = 0;     // SQLITE_OK
inline constexpr int kNullType = 5;   // SQLITE_NULL

class Statement;
class StatementShelf;
class ChangeLedger;
class TableSet;
struct ConnectionExtras;

// What a read on a connection stands on, besides the tables it reads: the same connection, no
// commit by another connection since, and the same schema.
struct ReadBase {
  std::uint64_t connection = 0;  // unique to each opened connection of the process
  std::int64_t version = 0;      // moves when another connection commits
  std::int64_t schema = 0;       // the file's schema version
  friend bool operator==(const ReadBase&, const ReadBase&) = default;
};

class Connection {
 public:
  Connection();
  explicit Connection(sqlite3* handle);
  Connection(Connection&& o) noexcept;
  Connection& operator=(Connection&& o) noexcept;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection();

  // sqlite3_open_v2 with the given flags (SQLITE_OPEN_*).
  static DbResult<Connection> open(const std::filesystem::path& path, int flags);
  static DbResult<Connection> open_memory();

  // Runs one or more statements without results.
  DbResult<void> exec(std::string_view sql);
  DbResult<Statement> prepare(std::string_view sql);
  // A statement of the same text prepared once for the connection and handed out again each
  // time it is given back (when the Statement goes); a fresh one while it is out.
  DbResult<Statement> prepare_kept(std::string_view sql);

  std::int64_t last_insert_rowid() const;
  int changes() const;
  bool in_transaction() const;
  // The base outside any transaction; none inside one, whose changes may yet be rolled back,
  // or when it cannot be read.
  std::optional<ReadBase> read_base();
  // The base a kept result stands on (kept_reads.hpp): the read base, and inside a transaction
  // that has paused its writes for readers (WritesPaused) the same file with the changes so far.
  std::optional<ReadBase> kept_base();
  // The connection's count of changes by table and of the tables its reads look at.
  ChangeLedger& ledger();
  // n connections of its own that only read the same file, opened once and kept with it, for
  // reads in parts (read_parts.hpp); none for a connection that is one of them, for a file in
  // memory, or when they cannot be opened onto the very file this connection has open.
  std::vector<Connection*> readers(std::size_t n);
  // What opens, on any thread, one more connection that only reads this connection's very file
  // and is not kept with it (read_ahead.hpp); none for a connection onto no file or one of
  // another's readers.
  std::function<DbResult<Connection>()> reader_opener() const;
  // The write-ahead log copied into the file on a thread of its own, from a second connection
  // kept with this one, rather than inside the commit that filled it (background_checkpoints.hpp).
  // False, and the commits checkpoint as before, for a connection onto no file, one of another's
  // readers, a file not in WAL mode, or when the second connection cannot be opened onto the
  // very file this one has open. Nothing else may then take the file out of WAL mode.
  bool checkpoint_in_background();
  sqlite3* raw() const { return db_; }
  explicit operator bool() const { return db_ != nullptr; }

  DbError last_error(int code) const;

 private:
  friend class WritesPaused;
  std::optional<ReadBase> base_now();

  sqlite3* db_ = nullptr;
  std::uint64_t serial_ = 0;
  std::unique_ptr<ConnectionExtras> extras_;  // what the connection keeps beside the handle
};

class Statement {
 public:
  Statement() = default;
  Statement(sqlite3_stmt* s, sqlite3* db) : st_(s), db_(db) {}
  Statement(Statement&& o) noexcept;
  Statement& operator=(Statement&& o) noexcept;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement();

  // Parameters are numbered from 1, as in "?1".
  Statement& bind(int index, std::int64_t v);
  Statement& bind(int index, int v) { return bind(index, static_cast<std::int64_t>(v)); }
  Statement& bind(int index, bool v) { return bind(index, static_cast<std::int64_t>(v ? 1 : 0)); }
  Statement& bind(int index, double v);
  Statement& bind(int index, std::string_view v);
  Statement& bind(int index, const char* v) { return bind(index, std::string_view(v)); }
  Statement& bind(int index, const std::string& v) { return bind(index, std::string_view(v)); }
  Statement& bind_blob(int index, std::string_view bytes);
  Statement& bind_null(int index);
  template <class T>
  Statement& bind(int index, const std::optional<T>& v) {
    return v ? bind(index, *v) : bind_null(index);
  }

  // true: a row is ready; false: done.
  DbResult<bool> step();
  // Steps to the end, for statements without rows.
  DbResult<void> run();
  void reset();

  int column_count() const;
  int column_type(int col) const;  // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB, SQLITE_NULL
  bool is_null(int col) const { return column_type(col) == kNullType; }
  std::int64_t column_int64(int col) const;
  double column_double(int col) const;
  std::string column_text(int col) const;
  std::string_view column_text_view(int col) const;  // valid until the next step or reset
  std::optional<std::int64_t> column_opt_int64(int col) const;
  std::optional<std::string> column_opt_text(int col) const;

  sqlite3_stmt* raw() const { return st_; }

 private:
  friend class Connection;
  // Gives the statement back to its shelf, or finalizes it.
  void release();

  sqlite3_stmt* st_ = nullptr;
  sqlite3* db_ = nullptr;
  int bind_rc_ = kOkCode;  // first bind failure, reported by step()
  // The tables the statement reads, named to each read in progress on its first step there.
  ChangeLedger* ledger_ = nullptr;
  std::shared_ptr<const TableSet> tables_;
  std::uint64_t noted_ = 0;
  std::shared_ptr<StatementShelf> shelf_;  // kept statements go back here
};

// While it lives, the connection's open transaction writes nothing: the holder of a long run of
// writes lets readers in between its steps, and what they read and keep stands on the changes
// so far (a later change of a table they read, or a rollback, lets it go).
class WritesPaused {
 public:
  explicit WritesPaused(Connection& c);
  ~WritesPaused();
  WritesPaused(const WritesPaused&) = delete;
  WritesPaused& operator=(const WritesPaused&) = delete;

 private:
  Connection& c_;
};

// "BEGIN DEFERRED" now; "ROLLBACK" on destruction unless commit() succeeded (a failed
// rollback is ignored).
class Transaction {
 public:
  static DbResult<Transaction> begin(Connection& c);
  // "BEGIN IMMEDIATE": the write lock of the file is taken at once, so what the transaction
  // reads first is what it writes over; no other connection commits in between.
  static DbResult<Transaction> begin_immediate(Connection& c);
  Transaction(Transaction&& o) noexcept : c_(o.c_) { o.c_ = nullptr; }
  Transaction& operator=(Transaction&&) = delete;
  ~Transaction();
  DbResult<void> commit();

 private:
  explicit Transaction(Connection& c) : c_(&c) {}
  Connection* c_ = nullptr;
};

// A named savepoint for services that may run inside an outer transaction; released on
// commit(), rolled back to and released otherwise.
class Savepoint {
 public:
  static DbResult<Savepoint> begin(Connection& c, std::string_view name);
  Savepoint(Savepoint&& o) noexcept : c_(o.c_), name_(std::move(o.name_)) { o.c_ = nullptr; }
  Savepoint& operator=(Savepoint&&) = delete;
  ~Savepoint();
  DbResult<void> commit();

 private:
  Savepoint(Connection& c, std::string name) : c_(&c), name_(std::move(name)) {}
  Connection* c_ = nullptr;
  std::string name_;
};

}  // namespace quill::db
