#include "app/db/sqlite.hpp"

#include <sqlite3.h>
#include <sys/stat.h>

#include <atomic>
#include <cstring>
#include <optional>
#include <system_error>
#include <thread>

#include "app/db/background_checkpoints.hpp"
#include "app/db/change_ledger.hpp"
#include "app/db/kept_statements.hpp"

namespace quill::db {

static_assert(kErrorCode == SQLITE_ERROR && kDoneCode == SQLITE_DONE && kOkCode == SQLITE_OK && kNullType == SQLITE_NULL,
              "the codes the headers name are the library's");

namespace {
std::atomic<std::uint64_t> next_serial{1};

// The library counts the memory it holds under one lock of the whole process on every
// allocation; nothing here reads the counts, and reads on several connections at once would
// only queue on that lock. Set before the library starts, which it does on the first open.
const bool memory_counts_off = [] { return sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK; }();

// The file's two versions in one row.
constexpr std::string_view kBaseSql =
    "SELECT (SELECT data_version FROM pragma_data_version), (SELECT schema_version FROM pragma_schema_version)";

// A file as the system knows it, whatever name it goes by.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

std::optional<FileIdentity> identity_of(const char* path) {
  struct stat st {};
  if (path == nullptr || *path == '\0' || ::stat(path, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return FileIdentity{st.st_dev, st.st_ino};
}

// Another connection, never following a link, onto the file `path` led to when `file` was
// opened; none when the name leads elsewhere now, before or after the open.
DbResult<Connection> open_same_file(const char* path, const FileIdentity& file, int flags) {
  if (identity_of(path) != file) return unexpected(DbError{SQLITE_CANTOPEN, "the file moved"});
  QUILL_TRY(Connection c, Connection::open(path, flags | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW));
  if (identity_of(path) != file) return unexpected(DbError{SQLITE_CANTOPEN, "the file moved"});
  return c;
}

// Pages kept by each connection that only reads for reads in parts: enough for its share of a
// pass over the largest tables, since a write by the connection it reads for empties it anyway.
constexpr std::string_view kReaderCacheSql = "PRAGMA cache_size = -8192";
constexpr int kReaderBusyTimeoutMs = 5000;
}  // namespace

struct ConnectionExtras {
  explicit ConnectionExtras(sqlite3* db) : ledger(db) {}
  ChangeLedger ledger;
  KeptStatements kept;
  std::optional<Statement> base;       // kBaseSql, once prepared
  std::optional<FileIdentity> file;    // the file opened, for connections onto a file
  bool is_reader = false;              // one of another connection's readers
  bool writes_paused = false;          // inside a WritesPaused
  bool readers_failed = false;
  std::vector<std::unique_ptr<Connection>> readers;
  std::unique_ptr<BackgroundCheckpoints> checkpoints;  // last, so that it stops first
};

Connection::Connection() = default;

Connection::Connection(sqlite3* handle)
    : db_(handle), serial_(next_serial.fetch_add(1)), extras_(std::make_unique<ConnectionExtras>(handle)) {
  (void)memory_counts_off;
}

Connection::Connection(Connection&& o) noexcept : db_(o.db_), serial_(o.serial_), extras_(std::move(o.extras_)) {
  o.db_ = nullptr;
}

Connection& Connection::operator=(Connection&& o) noexcept {
  if (this != &o) {
    extras_.reset();
    if (db_) sqlite3_close_v2(db_);
    db_ = o.db_;
    serial_ = o.serial_;
    extras_ = std::move(o.extras_);
    o.db_ = nullptr;
  }
  return *this;
}

Connection::~Connection() {
  extras_.reset();  // its statements first
  if (db_) sqlite3_close_v2(db_);
}

ChangeLedger& Connection::ledger() { return extras_->ledger; }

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
  Connection c(h);
  c.extras_->file = identity_of(sqlite3_db_filename(h, "main"));
  return c;
}

std::vector<Connection*> Connection::readers(std::size_t n) {
  ConnectionExtras& x = *extras_;
  if (x.is_reader || x.readers_failed || !x.file) return {};
  if (x.readers.size() < n) {
    // Each open reads the schema: the missing readers are opened at once, one thread each.
    // The name must still lead to this connection's file, before and after each open.
    const auto open = reader_opener();
    const auto open_reader = [&open]() -> std::unique_ptr<Connection> {
      auto reader = open();
      if (!reader) return nullptr;
      return std::make_unique<Connection>(std::move(*reader));
    };
    std::vector<std::unique_ptr<Connection>> opened(n - x.readers.size());
    std::vector<std::thread> openers;
    try {
      for (std::size_t i = 1; i < opened.size(); ++i) {
        openers.emplace_back([&, i] {
          try {
            opened[i] = open_reader();
          } catch (...) {
            opened[i] = nullptr;  // counted as a reader that could not be opened
          }
        });
      }
    } catch (const std::system_error&) {
      // no thread to be had: the rest are opened here in turn
    }
    for (std::size_t i = openers.size() + 1; i < opened.size(); ++i) opened[i] = open_reader();
    opened[0] = open_reader();
    for (std::thread& t : openers) t.join();
    for (auto& reader : opened) {
      if (!reader) {
        x.readers_failed = true;
        x.readers.clear();
        return {};
      }
      x.readers.push_back(std::move(reader));
    }
  }
  std::vector<Connection*> out;
  for (std::size_t i = 0; i < n; ++i) out.push_back(x.readers[i].get());
  return out;
}

std::function<DbResult<Connection>()> Connection::reader_opener() const {
  if (!db_ || extras_->is_reader || !extras_->file) return {};
  return [path = std::string(sqlite3_db_filename(db_, "main")), file = *extras_->file]() -> DbResult<Connection> {
    QUILL_TRY(Connection reader, open_same_file(path.c_str(), file, SQLITE_OPEN_READONLY));
    QUILL_TRY(reader.exec(kReaderCacheSql));
    sqlite3_busy_timeout(reader.raw(), kReaderBusyTimeoutMs);
    reader.extras_->is_reader = true;
    return reader;
  };
}

bool Connection::checkpoint_in_background() {
  ConnectionExtras& x = *extras_;
  if (x.checkpoints) return true;
  if (x.is_reader || !x.file) return false;
  auto side = open_same_file(sqlite3_db_filename(db_, "main"), *x.file, SQLITE_OPEN_READWRITE);
  if (!side) return false;
  // A first read opens the side's view of the log; its checkpoints sync as the writer's did.
  if (!side->exec("SELECT 1 FROM sqlite_schema LIMIT 1") || !side->exec("PRAGMA synchronous = NORMAL")) return false;
  {
    auto mode = side->prepare("PRAGMA journal_mode");
    if (!mode) return false;
    const auto row = mode->step();
    if (!row || !*row || mode->column_text(0) != "wal") return false;
  }
  x.checkpoints = BackgroundCheckpoints::start(db_, std::move(*side));
  return x.checkpoints != nullptr;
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
  extras_->ledger.begin_prepare();
  const int rc = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &st, nullptr);
  TableSet tables = extras_->ledger.end_prepare();
  if (rc != SQLITE_OK) return unexpected(last_error(rc));
  Statement out(st, db_);
  out.ledger_ = &extras_->ledger;
  out.tables_ = std::make_shared<const TableSet>(std::move(tables));
  return out;
}

DbResult<Statement> Connection::prepare_kept(std::string_view sql) {
  std::shared_ptr<StatementShelf> shelf = extras_->kept.shelf(sql);
  if (sqlite3_stmt* idle = shelf->take()) {
    Statement out(idle, db_);
    out.ledger_ = &extras_->ledger;
    out.tables_ = shelf->tables;
    out.shelf_ = std::move(shelf);
    return out;
  }
  QUILL_TRY(Statement out, prepare(sql));
  if (!shelf->tables) shelf->tables = out.tables_;
  out.shelf_ = std::move(shelf);
  return out;
}

std::int64_t Connection::last_insert_rowid() const { return sqlite3_last_insert_rowid(db_); }
int Connection::changes() const { return sqlite3_changes(db_); }
bool Connection::in_transaction() const { return db_ && sqlite3_get_autocommit(db_) == 0; }

std::optional<ReadBase> Connection::read_base() {
  if (!db_ || in_transaction()) return std::nullopt;
  return base_now();
}

std::optional<ReadBase> Connection::kept_base() {
  if (!db_ || (in_transaction() && !extras_->writes_paused)) return std::nullopt;
  return base_now();
}

std::optional<ReadBase> Connection::base_now() {
  std::optional<Statement>& st = extras_->base;
  if (!st) {
    auto prepared = prepare(kBaseSql);
    if (!prepared) return std::nullopt;
    st = std::move(*prepared);
  }
  st->reset();
  const auto row = st->step();
  std::optional<ReadBase> out;
  if (row && *row) out = ReadBase{serial_, st->column_int64(0), st->column_int64(1)};
  st->reset();
  return out;
}

Statement::Statement(Statement&& o) noexcept
    : st_(o.st_),
      db_(o.db_),
      bind_rc_(o.bind_rc_),
      ledger_(o.ledger_),
      tables_(std::move(o.tables_)),
      noted_(o.noted_),
      shelf_(std::move(o.shelf_)) {
  o.st_ = nullptr;
}

void Statement::release() {
  if (!st_) return;
  if (shelf_) {
    shelf_->give_back(st_);
  } else {
    sqlite3_finalize(st_);
  }
  st_ = nullptr;
  shelf_.reset();
}

Statement& Statement::operator=(Statement&& o) noexcept {
  if (this != &o) {
    release();
    st_ = o.st_;
    db_ = o.db_;
    bind_rc_ = o.bind_rc_;
    ledger_ = o.ledger_;
    tables_ = std::move(o.tables_);
    noted_ = o.noted_;
    shelf_ = std::move(o.shelf_);
    o.st_ = nullptr;
  }
  return *this;
}

Statement::~Statement() { release(); }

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
  if (ledger_ != nullptr && ledger_->recording() && noted_ != ledger_->recording_serial()) {
    if (tables_) ledger_->note(*tables_);
    noted_ = ledger_->recording_serial();
  }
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

WritesPaused::WritesPaused(Connection& c) : c_(c) {
  if (c_) c_.extras_->writes_paused = true;
}

WritesPaused::~WritesPaused() {
  if (c_) c_.extras_->writes_paused = false;
}

DbResult<Transaction> Transaction::begin(Connection& c) {
  QUILL_TRY(c.exec("BEGIN DEFERRED"));
  return Transaction(c);
}

DbResult<Transaction> Transaction::begin_immediate(Connection& c) {
  QUILL_TRY(c.exec("BEGIN IMMEDIATE"));
  return Transaction(c);
}

Transaction::~Transaction() {
  if (c_) (void)c_->exec("ROLLBACK");
}

DbResult<void> Transaction::commit() {
  Connection* c = c_;
  auto r = c->exec("COMMIT");
  if (r) {
    c->ledger().committed();
    c_ = nullptr;  // a failed commit is rolled back by the destructor
  }
  return r;
}

DbResult<Savepoint> Savepoint::begin(Connection& c, std::string_view name) {
  // Savepoint names are program constants, never outside text.
  std::string n(name);
  QUILL_TRY(c.exec("SAVEPOINT " + n));
  return Savepoint(c, std::move(n));
}

Savepoint::~Savepoint() {
  if (c_) {
    c_->ledger().rolled_back_to_savepoint();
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
