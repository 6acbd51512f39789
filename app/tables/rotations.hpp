#pragma once
// The stored rotations: one `rotations` row per entry of a program's card, in slot order.
#include <cstdint>
#include <map>
#include <optional>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "common/result.hpp"
#include "engine/sim/rotation_check.hpp"

namespace quill::app {

// Program id -> its stored card; one program, or every program with none. Programs are not
// checked against their rosters here.
Result<std::map<std::int64_t, StoredCard>, AppError> load_rotations(db::Connection& c,
                                                                     std::optional<std::int64_t> program_id);

// The program's rows replaced by one row per entry of `card` (slot = the entry's index). Runs
// in the caller's transaction.
Result<void, AppError> replace_rotation(db::Connection& c, std::int64_t program_id, const StoredCard& card);
// The program back on the staff's rotation: its rows deleted (none is no error).
Result<void, AppError> delete_rotation(db::Connection& c, std::int64_t program_id);

// Both programs' rows deleted, in one statement (a job move leaves neither a saved rotation).
Result<void, AppError> delete_rotations_of(db::Connection& c, std::int64_t a, std::int64_t b);

}  // namespace quill::app
