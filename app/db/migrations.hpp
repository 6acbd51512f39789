#pragma once
// The save schema's version ladder: script n takes a file from user_version n to n + 1.
#include <cstdint>
#include <span>
#include <string_view>

#include "app/db/sqlite.hpp"

namespace quill::db {

// The version of a file that has every script.
inline constexpr std::int64_t kSchemaVersion = 13;

// Files an earlier build wrote carry this version: the current schema plus two lookup indexes
// (commitments by year, the managed games). They are current saves, opened and played as such,
// and keep their indexes.
inline constexpr std::int64_t kIndexedSchemaVersion = 14;

// A version this game did not write (above the ladder, or negative: a file of some other
// program); such a file gets no writes.
constexpr bool is_newer_schema(std::int64_t version) {
  return version < 0 || (version > kSchemaVersion && version != kIndexedSchemaVersion);
}

// The embedded scripts, 000 first.
std::span<const std::string_view> schema_migrations();

DbResult<std::int64_t> read_user_version(Connection& c);

// Applies the scripts the file lacks, each with its version bump in a transaction of its own.
// A file at the last version or beyond (or negative: a file of some other program) is left untouched.
DbResult<void> apply_migrations(Connection& c);

}  // namespace quill::db
