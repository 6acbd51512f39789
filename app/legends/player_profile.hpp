#pragma once
// A player's page: who he is, where he stands (recruit, on a roster, arriving, gone), his
// recruiting facts, his ratings where the user may see them, his seasons, this season's game
// log, his rating history, honours, life as a booster and pro draft record. Every player of the
// save has one, whichever program he belongs to.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "app/legends/player_seasons.hpp"
#include "app/operations/roster_moves.hpp"
#include "app/save_call.hpp"
#include "app/shared/id_args.hpp"
#include "engine/ratings.hpp"

namespace quill::app {

// The status word of a stored status: "incoming" for a rostered player of this year's class,
// "graduated" for a departed one whose last season line is his fourth season, "left" for any
// other departed one, "unsigned", and "recruit" for anything else.
std::string_view profile_status(std::string_view stored, std::int64_t hs_class, std::int64_t year,
                                std::span<const ProfileSeason> seasons);
// "FR" to "SR" (else "--") for "rostered", "IN" for "incoming", "--" for the rest.
std::string_view profile_class(std::string_view status, std::int64_t hs_class, std::int64_t year);

// The spot he plays when it is not his listed one: the spot of most box lines (ties to the
// lower position), given at least 10 lines in all and at least half of them there.
std::optional<Position> playing_position(std::span<const std::pair<Position, std::int64_t>> counts, Position listed);

// The page as one object; an id that is no player is the damaged save "no player {id}". Needs
// no program; reads only.
Result<Json, AppError> player_profile(SaveCall& call, const PlayerIdArgs& args);

}  // namespace quill::app
