#pragma once
// The season preview's own reads: every program's school and conference, a program's
// regular-season record of a year, a departed player as he stands now, the program's first-year players and its biggest gains of an
// off-season's development.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "common/result.hpp"
#include "engine/ratings.hpp"

namespace quill::app {

// A program's school and present conference: its id, and its abbreviation (none when the id
// names no conference).
struct ProgramPlace {
  std::int64_t id = 0;
  std::string school;
  std::int64_t conference_id = 0;
  std::optional<std::string> conference;
};
// Every program, by id.
Result<std::vector<ProgramPlace>, AppError> load_program_places(db::Connection& c);

// (wins, losses) of the program's played regular-season games of the year.
Result<std::pair<std::uint32_t, std::uint32_t>, AppError> load_regular_record(db::Connection& c,
                                                                              std::int64_t program_id,
                                                                              std::int64_t year);

struct PlayerNow {
  std::string name;      // "first last"
  std::string position;  // as stored
  std::int64_t hs_class = 0;
  std::array<std::int32_t, kRatingCount> ratings{};  // whole points
};
// The player's row; a vanished row is the database's no-row error.
Result<PlayerNow, AppError> load_player_now(db::Connection& c, std::int64_t player_id);

struct FirstYearPlayer {
  std::int64_t id = 0;
  std::string name;
  std::string position;  // as stored
  std::optional<std::int64_t> stars;
  std::string potential;  // the grade as stored
  std::array<std::int32_t, kRatingCount> ratings{};
};
// The program's rostered players of the class `hs_class`, in the database's order.
Result<std::vector<FirstYearPlayer>, AppError> load_class_players(db::Connection& c, std::int64_t program_id,
                                                                 std::int64_t hs_class);

struct OverallGain {
  std::int64_t player_id = 0;
  std::int32_t before = 0;
  std::int32_t after = 0;
};
// At most three of the program's rostered players whose overall rose in the year's development,
// the largest gain first, equal gains by player id.
Result<std::vector<OverallGain>, AppError> load_top_gains(db::Connection& c, std::int64_t year, std::int64_t program_id);

}  // namespace quill::app
