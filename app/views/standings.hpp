#pragma once
// The conference standings of one year, computed from the save's games; kept while the file
// stands as it was read.
#include <cstdint>
#include <vector>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "common/result.hpp"
#include "engine/league/standings.hpp"

namespace quill::app {

// Every conference with a member that year: tiered ones by tier, then the others by name;
// each table in standings order with its tournament places and its promotion places.
Result<std::vector<ConferenceStandings>, AppError> compute_standings(db::Connection& c, std::int64_t year);

// The program's row: the first one met going through the tables in order.
const StandingsRow* find_standings_row(const std::vector<ConferenceStandings>& tables, std::int64_t program_id);

}  // namespace quill::app
