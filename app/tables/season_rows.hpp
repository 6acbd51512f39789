#pragma once
// Finished seasons as the history screens show them: one row per `seasons` row with the
// school, the conference of that season, the points of the year's played games and the head
// coach evaluated for it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "common/result.hpp"
#include "engine/league/enums.hpp"

namespace quill::app {

struct SeasonRow {
  std::int64_t program_id = 0;
  std::string school;
  std::string conference;  // that season's conference, else the present one
  std::int64_t year = 0;
  std::uint32_t w = 0, l = 0, conf_w = 0, conf_l = 0, conf_rank = 0;
  std::optional<std::uint32_t> net_rank;
  std::optional<std::uint64_t> class_rank;  // filled by the program loader only
  Finish finish = Finish::None;             // a stored text that names no finish counts as none
  std::int64_t prestige_before = 0, prestige_after = 0;
  std::int64_t points_for = 0, points_against = 0;  // every played game of the year, any stage
  std::optional<std::int64_t> coach_id;
  std::optional<std::string> coach;  // "first last"
  friend bool operator==(const SeasonRow&, const SeasonRow&) = default;
};

// Which rows: the fixed conditions the screens ask for, each with one parameter.
enum class SeasonRowsOf : std::uint8_t { Program, Year };

// The rows in the database's order; a count beyond 32 bits is a database error.
Result<std::vector<SeasonRow>, AppError> query_season_rows(db::Connection& c, SeasonRowsOf which, std::int64_t value);

}  // namespace quill::app
