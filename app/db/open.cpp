#include "app/db/open.hpp"

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "app/db/migrations.hpp"

namespace quill::db {

namespace {

constexpr int kBusyTimeoutMs = 5000;

// Well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF).
bool valid_utf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    std::size_t n = 0;
    std::uint32_t cp = 0;
    if (c >= 0xC2 && c <= 0xDF) {
      n = 1;
      cp = c & 0x1Fu;
    } else if (c >= 0xE0 && c <= 0xEF) {
      n = 2;
      cp = c & 0x0Fu;
    } else if (c >= 0xF0 && c <= 0xF4) {
      n = 3;
      cp = c & 0x07u;
    } else {
      return false;
    }
    if (s.size() - i <= n) return false;
    for (std::size_t k = 1; k <= n; ++k) {
      const auto d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3Fu);
    }
    if ((n == 2 && cp < 0x800) || (n == 3 && cp < 0x10000) || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    i += n + 1;
  }
  return true;
}

DbResult<void> run_pragma(Connection& c, std::string_view sql) {
  // journal_mode answers with a row; stepping to the end covers both kinds.
  QUILL_TRY(auto st, c.prepare(sql));
  return st.run();
}

}  // namespace

DbResult<void> enable_foreign_keys(Connection& c) { return run_pragma(c, "PRAGMA foreign_keys = 1"); }

bool is_newer_read_only(Connection& c) {
  if (sqlite3_db_readonly(c.raw(), "main") != 1) return false;
  const auto version = read_user_version(c);
  return version && is_newer_schema(*version);
}

DbResult<Connection> open_save_db(const std::filesystem::path& path) {
  const std::string& text = path.native();
  // SQLite would cut the name at a NUL and misread bytes that are not UTF-8; refuse both.
  if (text.find('\0') != std::string::npos)
    return unexpected(DbError{SQLITE_CANTOPEN, "path holds a NUL character"});
  if (!valid_utf8(text)) return unexpected(DbError{SQLITE_CANTOPEN, "path is not valid UTF-8"});

  // A symbolic link is never followed: a save's writes stay in the saves folder.
  QUILL_TRY(Connection c, Connection::open(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI |
                                                     SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW));
  sqlite3_extended_result_codes(c.raw(), 1);
  sqlite3_busy_timeout(c.raw(), kBusyTimeoutMs);
  // The version before anything else: a file of a newer version is read as it is, through a
  // connection that cannot write, without even its journal mode switched. Until the version is
  // known, the connection would not fold a write-ahead log into the file as it closes either.
  sqlite3_db_config(c.raw(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  QUILL_TRY(const std::int64_t version, read_user_version(c));
  if (is_newer_schema(version)) {
    c = Connection();
    QUILL_TRY(Connection reader, Connection::open(path, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX |
                                                            SQLITE_OPEN_NOFOLLOW));
    sqlite3_extended_result_codes(reader.raw(), 1);
    sqlite3_busy_timeout(reader.raw(), kBusyTimeoutMs);
    return reader;
  }
  sqlite3_db_config(c.raw(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

  QUILL_TRY(run_pragma(c, "PRAGMA journal_mode = WAL"));
  QUILL_TRY(run_pragma(c, "PRAGMA synchronous = NORMAL"));
  // The views read whole seasons again and again and the season's writes touch pages all over
  // the file: the pages stay in the connection's cache (up to 64 MiB, taken as they are read),
  // and its sorts and temporary tables in memory, rather than read back from the disk.
  QUILL_TRY(run_pragma(c, "PRAGMA cache_size = -65536"));
  QUILL_TRY(run_pragma(c, "PRAGMA temp_store = MEMORY"));
  QUILL_TRY(enable_foreign_keys(c));
  QUILL_TRY(apply_migrations(c));
  return c;
}

DbResult<Connection> open_existing_db(const std::filesystem::path& path, Access access) {
  const int flags = (access == Access::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOFOLLOW;
  QUILL_TRY(Connection c, Connection::open(path, flags));
  sqlite3_busy_timeout(c.raw(), kBusyTimeoutMs);
  return c;
}

DbResult<Connection> open_memory_copy() {
  return Connection::open(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX);
}

}  // namespace quill::db
