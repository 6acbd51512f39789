#include "app/db/sqlite.hpp"

#include <atomic>
#include <cstring>

namespace quill::db {

namespace {
std::atomic<std::uint64_t> next_serial{1};
}  // namespace

Connection::Connection(sqlite3* handle) : db_(handle), serial_(next_serial.fetch_add(1)) {}

Connection& Connection::operator=(Connection&& o) noexcept {
  if (this != &o) {
    if (db_) sqlite3_close_v2(db_);
    db_ = o.db_;
    serial_ = o.serial_;
    o.db_ = nullptr;
  }
  return *this;
}

Connection::~Connection() {
  if (db_) sqlite3_close_v2(db_);
}

DbError Connection::last_error(int code) const {
  return DbError{code, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code)};
}

DbResult<Connection> Connection::open(const std::filesystem::path& path, int flags) {
  sqlite3* h = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &h, flags, nullptr);
  if (rc != SQLITE_OK) {
    DbError e{rc, h ? sqlite3_errmsg(h) : sqlite3_errstr(rc)};
    if (h) sqlite3_close_v2(h);
    return unexpected(std::move(e));
  }
  sqlite3_extended_result_codes(h, 0);
  return Connection(h);
}

DbResult<Connection> Connection::open_memory() {
  return open(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_MEMORY);
}

DbResult<void> Connection::exec(std::string_view sql) {
  std::string text(sql);
  char* msg = nullptr;
  const int rc = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &msg);
  if (rc != SQLITE_OK) {
    DbError e{rc, msg ? msg : sqlite3_errmsg(db_)};
    sqlite3_free(msg);
    return unexpected(std::move(e));
  }
  return {};
}

DbResult<Statement> Connection::prepare(std::string_view sql) {
  sqlite3_stmt* st = nullptr;
  const int rc = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &st, nullptr);
  if (rc != SQLITE_OK) return unexpected(last_error(rc));
  return Statement(st, db_);
}

std::int64_t Connection::last_insert_rowid() const { return sqlite3_last_insert_rowid(db_); }
int Connection::changes() const { return sqlite3_changes(db_); }
bool Connection::in_transaction() const { return db_ && sqlite3_get_autocommit(db_) == 0; }

std::optional<DataState> Connection::data_state() {
  if (!db_ || in_transaction()) return std::nullopt;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_, "PRAGMA data_version", -1, &st, nullptr) != SQLITE_OK) return std::nullopt;
  std::optional<DataState> out;
  if (sqlite3_step(st) == SQLITE_ROW)
    out = DataState{serial_, static_cast<std::int64_t>(sqlite3_total_changes64(db_)), sqlite3_column_int64(st, 0)};
  sqlite3_finalize(st);
  return out;
}

Statement& Statement::operator=(Statement&& o) noexcept {
  if (this != &o) {
    if (st_) sqlite3_finalize(st_);
    st_ = o.st_;
    db_ = o.db_;
    bind_rc_ = o.bind_rc_;
    o.st_ = nullptr;
  }
  return *this;
}

Statement::~Statement() {
  if (st_) sqlite3_finalize(st_);
}

namespace {
void keep_first(int& slot, int rc) {
  if (slot == SQLITE_OK && rc != SQLITE_OK) slot = rc;
}
}  // namespace

Statement& Statement::bind(int index, std::int64_t v) {
  keep_first(bind_rc_, sqlite3_bind_int64(st_, index, v));
  return *this;
}
Statement& Statement::bind(int index, double v) {
  keep_first(bind_rc_, sqlite3_bind_double(st_, index, v));
  return *this;
}
Statement& Statement::bind(int index, std::string_view v) {
  // A default-made view has no data pointer, which the library would bind as NULL: an empty
  // text is still a text.
  const char* data = v.data() != nullptr ? v.data() : "";
  keep_first(bind_rc_, sqlite3_bind_text64(st_, index, data, v.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
  return *this;
}
Statement& Statement::bind_blob(int index, std::string_view bytes) {
  keep_first(bind_rc_, sqlite3_bind_blob64(st_, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT));
  return *this;
}
Statement& Statement::bind_null(int index) {
  keep_first(bind_rc_, sqlite3_bind_null(st_, index));
  return *this;
}

DbResult<bool> Statement::step() {
  if (bind_rc_ != SQLITE_OK) {
    const int rc = bind_rc_;
    return unexpected(DbError{rc, sqlite3_errstr(rc)});
  }
  const int rc = sqlite3_step(st_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  return unexpected(DbError{rc, sqlite3_errmsg(db_)});
}

DbResult<void> Statement::run() {
  for (;;) {
    QUILL_TRY(auto r, step());
    if (!r) return {};
  }
}

void Statement::reset() {
  sqlite3_reset(st_);
  sqlite3_clear_bindings(st_);
  bind_rc_ = SQLITE_OK;
}

int Statement::column_count() const { return sqlite3_column_count(st_); }
int Statement::column_type(int col) const { return sqlite3_column_type(st_, col); }
std::int64_t Statement::column_int64(int col) const { return sqlite3_column_int64(st_, col); }
double Statement::column_double(int col) const { return sqlite3_column_double(st_, col); }

std::string_view Statement::column_text_view(int col) const {
  const auto* p = sqlite3_column_text(st_, col);
  const int n = sqlite3_column_bytes(st_, col);
  if (!p) return {};
  return std::string_view(reinterpret_cast<const char*>(p), static_cast<std::size_t>(n));
}
std::string Statement::column_text(int col) const { return std::string(column_text_view(col)); }

std::optional<std::int64_t> Statement::column_opt_int64(int col) const {
  if (is_null(col)) return std::nullopt;
  return column_int64(col);
}
std::optional<std::string> Statement::column_opt_text(int col) const {
  if (is_null(col)) return std::nullopt;
  return column_text(col);
}

DbResult<Transaction> Transaction::begin(Connection& c) {
  if (auto r = c.exec("BEGIN DEFERRED"); !r) return unexpected(std::move(r).error());
  return Transaction(c);
}

DbResult<Transaction> Transaction::begin_immediate(Connection& c) {
  if (auto r = c.exec("BEGIN IMMEDIATE"); !r) return unexpected(std::move(r).error());
  return Transaction(c);
}

Transaction::~Transaction() {
  if (c_) (void)c_->exec("ROLLBACK");
}

DbResult<void> Transaction::commit() {
  Connection* c = c_;
  auto r = c->exec("COMMIT");
  if (r) c_ = nullptr;  // a failed commit is rolled back by the destructor
  return r;
}

DbResult<Savepoint> Savepoint::begin(Connection& c, std::string_view name) {
  // Savepoint names are program constants, never outside text.
  std::string n(name);
  if (auto r = c.exec("SAVEPOINT " + n); !r) return unexpected(std::move(r).error());
  return Savepoint(c, std::move(n));
}

Savepoint::~Savepoint() {
  if (c_) {
    (void)c_->exec("ROLLBACK TO " + name_);
    (void)c_->exec("RELEASE " + name_);
  }
}

DbResult<void> Savepoint::commit() {
  auto r = c_->exec("RELEASE " + name_);
  if (r) c_ = nullptr;
  return r;
}

}  // namespace quill::db
