#pragma once
// What a former player brings to his booster row: his name and position, his years at the
// program and the honours he won there.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "common/result.hpp"

namespace quill::app {

struct BoosterPlayerRow {
  std::string first_name, last_name, position;
};
Result<BoosterPlayerRow, AppError> load_booster_player(db::Connection& c, std::int64_t player_id);

// His first and last season at the program; none without one.
struct BoosterYears {
  std::optional<std::int64_t> first, last;
};
Result<BoosterYears, AppError> load_booster_years(db::Connection& c, std::int64_t player_id, std::int64_t program_id);

// An award he won for the program, as stored; the conference's abbreviation "" for a national one.
struct BoosterHonorRow {
  std::string kind;
  bool national = false;
  std::int64_t team = 0;
  std::string conference;
  std::int64_t year = 0;
};
Result<std::vector<BoosterHonorRow>, AppError> load_booster_honors(db::Connection& c, std::int64_t player_id,
                                                                   std::int64_t program_id);

}  // namespace quill::app
