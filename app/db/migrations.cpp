#include "app/db/migrations.hpp"

#include <array>
#include <string>

#include "app/migrations/schema_scripts.hpp"

namespace quill::db {

namespace {

const std::array<std::string_view, kSchemaVersion> kScripts{
    scripts::script_000, scripts::script_001, scripts::script_002, scripts::script_003, scripts::script_004,
    scripts::script_005, scripts::script_006, scripts::script_007, scripts::script_008, scripts::script_009,
    scripts::script_010, scripts::script_011, scripts::script_012,
};

// The version is the number of scripts applied; it is bumped inside the script's transaction
// so that the two can never disagree.
DbResult<void> apply_one(Connection& c, std::int64_t index) {
  QUILL_TRY(auto tx, Transaction::begin(c));
  if (auto r = c.exec(kScripts[static_cast<std::size_t>(index)]); !r) return r;
  // PRAGMA takes no parameters; the value is a number of our own.
  if (auto r = c.exec("PRAGMA user_version = " + std::to_string(index + 1)); !r) return r;
  return tx.commit();
}

}  // namespace

std::span<const std::string_view> schema_migrations() { return kScripts; }

DbResult<std::int64_t> read_user_version(Connection& c) {
  QUILL_TRY(auto st, c.prepare("PRAGMA user_version"));
  QUILL_TRY(auto row, st.step());
  if (!row) return unexpected(no_rows_error());
  return st.column_int64(0);
}

DbResult<void> apply_migrations(Connection& c) {
  QUILL_TRY(auto v, read_user_version(c));
  // Taken as unsigned, a negative version counts as newer than every script.
  if (static_cast<std::uint64_t>(v) >= static_cast<std::uint64_t>(kSchemaVersion)) return {};
  for (std::int64_t i = v; i < kSchemaVersion; ++i) {
    if (auto r = apply_one(c, i); !r) return r;
  }
  return {};
}

}  // namespace quill::db
