#pragma once
// The rows a world's making and repair write or read outside the tables of its people: the
// universe a save was made from, and the year its first season began.
#include <cstdint>
#include <string_view>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "common/result.hpp"

namespace quill::app {

// The universe's name and its naming text, into the game row.
Result<void, AppError> store_world_universe(db::Connection& c, std::string_view universe, std::string_view naming);

// The year of the save's first stored season; `none_yet` for a save without seasons.
Result<std::int64_t, AppError> load_first_season_year(db::Connection& c, std::int64_t none_yet);

}  // namespace quill::app
