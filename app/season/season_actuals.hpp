#pragma once
// The season a program actually played, summed as a projection is, so that the strategy screen
// can set the real figures beside the projected ones.
#include <cstdint>
#include <optional>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "common/result.hpp"
#include "engine/sim/strategy_metrics.hpp"

namespace quill::app {

// None before the program's first played game of the year. A game's stored plays that do not
// read add no shots; its box score still counts.
Result<std::optional<Projection>, AppError> load_season_actuals(db::Connection& c, std::int64_t program_id,
                                                                std::int64_t year);

}  // namespace quill::app
