#pragma once
// Whether the user's coach may pitch a recruit this week, the pitch set up with its own
// generator and its effect scaled by the program's prestige against the recruit's stars, and
// the record of a pitch once it has ended.
#include <cstdint>
#include <string_view>

#include "app/active_pitch.hpp"
#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "app/tables/game.hpp"
#include "common/result.hpp"

namespace quill::app {

// Pitches a coach may make per week: 1 + min(recruiting, 100) div 34, and for the head coach
// min(max(R, 0) div 100000, 10) more from the program's latest recruiting budget R.
Result<std::uint32_t, AppError> pitch_allowance(db::Connection& c, std::int64_t program_id, std::int64_t recruiting,
                                                std::string_view role);

// A pitch's session and generator: the stream depends on the year, week and recruit only, so
// an automatic pitch draws what a manual one to him that week would, whatever the coach; the
// effect is scaled by the program's prestige against his stars.
struct PitchOpening {
  PitchSession session;
  Rng rng;
};
PitchOpening open_pitch_session(std::int64_t seed, std::int64_t year, std::int32_t week, std::int64_t recruit_id,
                                std::int64_t coach_recruiting, std::uint8_t stars, std::int64_t prestige);

// Refusals, in the order the checks run: "recruiting weeks are over", "choose a program first",
// "no such coach", "that coach isn't on your staff", "that coach has no pitches left this week",
// "not a recruit in this class", "already pitched this week".
Result<ActivePitch, AppError> check_pitch_start(db::Connection& c, const GameRow& game, std::int64_t recruit_id,
                                                std::int64_t coach_id);

// Writes an ended pitch once and favourites the recruit; an open or recorded pitch writes nothing.
Result<void, AppError> insert_pitch(ActivePitch& pitch, db::Connection& c, std::int64_t program_id);

}  // namespace quill::app
