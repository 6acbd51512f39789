#pragma once
// Every program's rostered players as simulation players, read for the views that value the
// whole league on each call (the odds, the season preview) without the per-column checks of
// the general reader, which is left the rows it alone can answer.
#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "app/tables/rosters.hpp"
#include "common/result.hpp"

namespace quill::app {

// Exactly load_sim_rosters(c, std::nullopt). A row whose columns are not of the plain form (an
// integer column without an integer in the 32-bit range where one is kept, a position that is
// not text or none of the five) leaves the answer, its error, to load_sim_rosters.
Result<RosterMap, AppError> load_league_sim_rosters(db::Connection& c);

}  // namespace quill::app
