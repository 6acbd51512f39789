#pragma once
// The league baselines of a few given years, for the views that value the lines of those years
// alone (a year's awards, a program's honours, one player's seasons): read year by year, so
// that such a view sums neither every stored season nor the open year's box lines unless it
// shows a line of that year.
#include <cstdint>
#include <map>
#include <span>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "common/result.hpp"
#include "engine/league/win_shares.hpp"

namespace quill::app {

// Of `years` (in any order, repeats allowed), the entries load_league_baselines(c,
// current_year) holds: every closed year, and the open year `current_year` once it has a
// played second.
Result<std::map<std::int64_t, LeagueBaseline>, AppError> load_baselines_of_years(db::Connection& c,
                                                                                std::int64_t current_year,
                                                                                std::span<const std::int64_t> years);

}  // namespace quill::app
