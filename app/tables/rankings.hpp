#pragma once
// The preseason poll as stored: one `preseason_rankings` row per program and year, the power
// and the four units in tenths.
#include <cstdint>
#include <map>
#include <optional>
#include <span>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "common/result.hpp"
#include "engine/league/preseason.hpp"

namespace quill::app {

// Whether the year's poll has any row.
Result<bool, AppError> has_preseason_rankings(db::Connection& c, std::int64_t year);
// Program id -> prestige, for every program.
Result<PrestigeLookup, AppError> load_prestige_lookup(db::Connection& c);
// Inserts the rows in the order given, in the caller's transaction.
Result<void, AppError> insert_preseason_rankings(db::Connection& c, std::int64_t year,
                                                 std::span<const PreseasonRow> rows);

// The program's place in the year's poll; none without a row.
Result<std::optional<std::int64_t>, AppError> find_preseason_rank(db::Connection& c, std::int64_t year,
                                                                  std::int64_t program_id);
// Program id -> place in the year's poll, for the programs it ranks.
Result<std::map<std::int64_t, std::int64_t>, AppError> load_preseason_ranks(db::Connection& c, std::int64_t year);

}  // namespace quill::app
