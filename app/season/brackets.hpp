#pragma once
// Moving the postseason on: games scheduled as soon as both teams of a pairing are known,
// champions recorded, play-in winners seated in their regions, the national tournament built
// once every conference tournament is decided, and the final four once the regions are. It
// works from the save alone, so it may run after any day of games or when the postseason opens.
#include <cstdint>
#include <map>
#include <vector>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "app/tables/game.hpp"
#include "app/tables/programs.hpp"
#include "app/tables/season_results.hpp"
#include "common/result.hpp"

namespace quill::app {

// Each conference's members in standings order: conference win share, then (only without
// promotion) overall win share, then NET (0 without one), then lower id. A program without a
// record counts 0-0. Conferences in ascending id.
Result<std::vector<ConferenceMembers>, AppError> rank_conference_members(db::Connection& c,
                                                                          const std::map<std::int64_t, TeamRecord>& records,
                                                                          const std::map<std::int64_t, double>& net);

// Does what the save's results now allow, repeating until nothing changes; nothing outside
// the postseason. Runs inside the caller's transaction. A bracket left with a single team
// (only a damaged or edited save has one) is decided at once, and the final four takes the
// regions that exist, so a postseason always reaches its champion.
Result<void, AppError> advance_brackets(db::Connection& c, const GameRow& game);

}  // namespace quill::app
