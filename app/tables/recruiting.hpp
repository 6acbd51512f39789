#pragma once
// The recruiting tables and the reads the recruiting board is built from: the board's programs,
// rostered overalls, staffs and class; this year's pitch gains; budgets as recruiting and
// scouting allowances read them; scouting reports, pitches and favourites.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/db/row.hpp"
#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "common/result.hpp"
#include "engine/ratings.hpp"
#include "engine/recruiting/board.hpp"

namespace quill::app {

// What a missing program colour reads as in the recruiting screens.
inline constexpr std::string_view kRecruitingNoColor = "#5a5f66";

// A nullable colour column, NULL read as the recruiting default.
std::string read_color(db::Row& row);
// A coach's recruiting rating, held to 0..100 as the board and the header take it.
std::uint8_t read_recruiting_skill(db::Row& row);

// Every program, by id, with empty rosters and staff and locker room 0.
Result<std::vector<BoardProgram>, AppError> load_board_programs(db::Connection& c);

// One rostered player not in the class of `year`: his program, position and overall at it.
struct RosteredOverall {
  std::int64_t program_id = 0;
  Position position = Position::PG;
  std::int32_t overall = 0;
};
// A stored position none of the five is the damaged save "unknown position: {}".
Result<std::vector<RosteredOverall>, AppError> load_rostered_overalls(db::Connection& c, std::int64_t year);

// Every employed coach: head coaches first, then assistants, each by id; recruiting clamped to 0..100.
struct StaffRow {
  std::int64_t program_id = 0;
  BoardCoach coach;
};
Result<std::vector<StaffRow>, AppError> load_board_staff(db::Connection& c);

// Every player of the class of `year` who has stars, signed or not, by id, with whole-point
// ratings and the overall at his position.
Result<std::vector<BoardRecruit>, AppError> load_board_players(db::Connection& c, std::int64_t year);

// The sum of this year's gains per (recruit, program); a sum beyond 32 bits is a column error.
Result<PitchGains, AppError> load_pitch_gains(db::Connection& c, std::int64_t year);


// Scouting reports: at most one per recruit and program.
Result<bool, AppError> has_scouting_report(db::Connection& c, std::int64_t recruit_id, std::int64_t program_id);
// One coach of the program with his scouting rating, his reports of that year and week and
// whether he is the head coach, by coach id.
struct ScoutRow {
  std::int64_t coach_id = 0;
  std::int64_t scouting = 0;
  std::int64_t used = 0;
  bool head = false;
};
Result<std::vector<ScoutRow>, AppError> load_scout_rows(db::Connection& c, std::optional<std::int64_t> program_id,
                                                        std::int64_t year, std::int32_t week);
Result<void, AppError> insert_scouting_report(db::Connection& c, std::int64_t recruit_id, std::int64_t program_id,
                                              std::int64_t coach_id, std::int64_t year, std::int32_t week);

// A coach as the pitch checks read him; none when there is no such row.
struct PitchCoach {
  std::optional<std::int64_t> program_id;
  std::int64_t recruiting = 0;
  std::string role;
};
Result<std::optional<PitchCoach>, AppError> find_pitch_coach(db::Connection& c, std::int64_t coach_id);
// The coach's stored pitches of that recruiting week.
Result<std::uint32_t, AppError> count_coach_pitches(db::Connection& c, std::int64_t year, std::int32_t week,
                                                    std::int64_t coach_id);
// The stars of a recruit of the class of `year`; none when he is no such recruit.
Result<std::optional<std::uint8_t>, AppError> load_recruit_stars(db::Connection& c, std::int64_t recruit_id,
                                                                 std::int64_t year);
Result<bool, AppError> has_pitched_this_week(db::Connection& c, std::int64_t year, std::int32_t week,
                                             std::int64_t recruit_id, std::int64_t program_id);
// One finished pitch.
struct PitchRow {
  std::int64_t year = 0;
  std::int32_t week = 0;
  std::int64_t recruit_id = 0;
  std::int64_t program_id = 0;
  std::int64_t coach_id = 0;
  std::int32_t gain = 0;
  bool busted = false;
};
Result<void, AppError> insert_pitch_row(db::Connection& c, const PitchRow& pitch);
// A recruit already favourited stays one row.
Result<void, AppError> favorite_recruit(db::Connection& c, std::int64_t recruit_id);

// Every recruiting favourite dropped.
Result<void, AppError> clear_recruit_favorites(db::Connection& c);

}  // namespace quill::app
