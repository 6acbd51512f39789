#pragma once
// Every program's chances of its conference title, the national field and the Final Four: in
// the preseason simulated on each call, in the regular season cached by the number of games
// played league-wide beside the season's opening line; null in every other phase.
#include <map>

#include "app/save_call.hpp"
#include "app/tables/standings_odds.hpp"
#include "engine/sim/odds.hpp"

namespace quill::app {

OddsMap odds_from_outlooks(const std::map<std::int64_t, TeamOdds>& outlooks);
// {"conf_title":..,"field":..,"final_four":..}, a value that is not finite as null.
void write_odds_object(json::Writer& w, const ProgramOdds& odds);

Result<Json, AppError> standings_odds(SaveCall& call, const NoArgs& args);

}  // namespace quill::app
