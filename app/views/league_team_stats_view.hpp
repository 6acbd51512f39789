#pragma once
// The league-wide table of team statistics of one season.
#include <cstdint>
#include <optional>

#include "app/args.hpp"
#include "app/save_call.hpp"

namespace quill::app {

struct SeasonArgs {
  std::optional<std::int64_t> season;  // none: the current year
  static ArgResult<SeasonArgs> read(const Args& a);
};

// {"columns": the 21 categories, "teams": one row per program with a counted game, by school}.
// Reads only.
Result<Json, AppError> league_team_stats(SaveCall& call, const SeasonArgs& args);

}  // namespace quill::app
