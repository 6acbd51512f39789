#pragma once
// Save files for the save-store tests: temporary folders, files stopped at any schema
// version, and a canonical dump of a file's schema.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "app/db/migrations.hpp"
#include "app/db/open.hpp"
#include "app/db/sqlite.hpp"

namespace quill::testing_db {

// A fresh folder, removed with everything in it when the test ends.
struct TempDir {
  std::filesystem::path path;
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quill-db-XXXXXX").string();
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
    path = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path file(std::string_view name) const { return path / std::string(name); }
};

inline std::string read_bytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline void write_bytes(const std::filesystem::path& p, std::string_view bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline db::Connection raw_open(const std::filesystem::path& p) {
  auto c = db::Connection::open(p, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  if (!c) ADD_FAILURE() << "open " << p << ": " << c.error().message;
  return std::move(c).value();
}

inline void exec_ok(db::Connection& c, std::string_view sql) {
  auto r = c.exec(sql);
  ASSERT_TRUE(r) << r.error().message << "\n  in: " << sql;
}

inline std::int64_t user_version(db::Connection& c) {
  auto v = db::read_user_version(c);
  if (!v) ADD_FAILURE() << v.error().message;
  return v ? *v : -999;
}

// A file as an older program left it: scripts 0 to version-1 applied, then closed.
inline void make_at_version(const std::filesystem::path& p, std::int64_t version) {
  db::Connection c = raw_open(p);
  exec_ok(c, "PRAGMA foreign_keys = 1");
  exec_ok(c, "PRAGMA synchronous = OFF");  // a scratch file: no need to wait for the disk
  const auto scripts = db::schema_migrations();
  for (std::int64_t i = 0; i < version; ++i) {
    exec_ok(c, "BEGIN");
    exec_ok(c, scripts[static_cast<std::size_t>(i)]);
    exec_ok(c, "PRAGMA user_version = " + std::to_string(i + 1));
    exec_ok(c, "COMMIT");
  }
}

// A current save in memory, empty but for what `sql` puts in it.
inline db::Connection memory_save(std::string_view sql = {}) {
  auto c = db::open_save_db(":memory:");
  if (!c) {
    ADD_FAILURE() << c.error().message;
    return {};
  }
  if (!sql.empty()) exec_ok(*c, sql);
  return std::move(c).value();
}

inline constexpr std::string_view kGameRow =
    "INSERT INTO game (id, name, seed, created_at, year, phase) VALUES (1, 'League', 42, 't', 2027, 'preseason');";

// Integer or text of the first column of the first row.
inline std::string scalar_text(db::Connection& c, std::string_view sql) {
  auto st = c.prepare(sql);
  if (!st) {
    ADD_FAILURE() << st.error().message << " in: " << sql;
    return {};
  }
  auto row = st->step();
  if (!row || !*row) {
    ADD_FAILURE() << "no row for: " << sql;
    return {};
  }
  return st->is_null(0) ? std::string("NULL") : st->column_text(0);
}

// Every row of a query, columns joined by "|", rows by "\n"; NULL written as NULL.
inline std::string rows_text(db::Connection& c, std::string_view sql) {
  auto st = c.prepare(sql);
  if (!st) {
    ADD_FAILURE() << st.error().message << " in: " << sql;
    return {};
  }
  std::string out;
  for (;;) {
    auto row = st->step();
    if (!row) {
      ADD_FAILURE() << row.error().message;
      return out;
    }
    if (!*row) break;
    if (!out.empty()) out += "\n";
    for (int i = 0; i < st->column_count(); ++i) {
      if (i) out += "|";
      out += st->is_null(i) ? std::string("NULL") : st->column_text(i);
    }
  }
  return out;
}

// The schema as sqlite_schema holds it, in a canonical order.
inline std::string schema_dump(db::Connection& c) {
  return rows_text(c, "SELECT type, name, tbl_name, sql FROM sqlite_schema ORDER BY type, name");
}

}  // namespace quill::testing_db
