#pragma once
// The recruiting board: the current year's recruiting as every recruiting operation starts
// from it. Loaded afresh from the save on each call and never stored or cached, so interest
// always reflects the current rosters, staffs, facilities and this year's pitches.
#include <cstdint>
#include <optional>
#include <vector>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "common/result.hpp"
#include "engine/league/enums.hpp"
#include "app/tables/facilities.hpp"
#include "app/tables/game.hpp"
#include "engine/recruiting/board.hpp"

namespace quill::app {

struct RecruitingBoard {
  std::optional<std::int64_t> user_program_id;
  std::int64_t seed = 0;
  std::int64_t year = 0;
  Phase phase = Phase::Preseason;
  std::int64_t signing_wave = 0;       // the waves stored when the board was read
  std::vector<BoardProgram> programs;  // by id
  std::vector<BoardRecruit> recruits;  // the class of `year`, by id
  InterestMatrix interest;             // [recruit][program] in those orders
  PitchGains pitch_gains;              // this year's, per (recruit, program)
};

// Only reads; runs inside whatever transaction the caller holds. The calendar and the user's
// program come from `game`, the row the caller read. Outside a transaction the board is kept
// while the file stands as it was read (app/db/kept_reads.hpp).
Result<RecruitingBoard, AppError> load_recruiting_board(db::Connection& c, const GameRow& game);

// The locker-room figure of interest: the first locker room's level less 2 from age 25 and
// 1 from age 15, never below 0; 0 without one.
std::uint8_t locker_room_level(const std::vector<FacilityEntry>& facilities);

// The roster places a program can still fill: its limit less its players of earlier classes,
// never below 0.
std::uint32_t open_roster_places(const BoardProgram& program);

}  // namespace quill::app
