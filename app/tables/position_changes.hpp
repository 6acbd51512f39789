#pragma once
// The position_changes table: a player relisted in a preseason keeps one row for that year
// holding his opening listing, until he is moved back to it.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "common/result.hpp"

namespace quill::app {

// The stored opening listing of the player in the year; none without a row.
Result<std::optional<std::string>, AppError> load_position_change(db::Connection& c, std::int64_t player_id,
                                                                  std::int64_t year);
// Player id -> the stored opening listing, for every row of the year.
Result<std::map<std::int64_t, std::string>, AppError> load_position_changes(db::Connection& c, std::int64_t year);
Result<void, AppError> insert_position_change(db::Connection& c, std::int64_t player_id, std::int64_t year,
                                              std::string_view from_position);
Result<void, AppError> delete_position_change(db::Connection& c, std::int64_t player_id, std::int64_t year);

}  // namespace quill::app
