#pragma once
// Schedule swaps before the season: the user trades the opponent of one of his unplayed
// home-and-away non-conference games for a program that plays such a game the same day; the
// two opponents change places and both games keep their dates.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/args.hpp"
#include "app/save_call.hpp"
#include "app/shared/id_args.hpp"

namespace quill::app {

// How every program is shown in these answers.
struct SwapProgram {
  std::int64_t program_id = 0;
  std::string school;
  std::string conference;  // abbreviation
  std::optional<std::int64_t> rank;  // in the year's preseason poll
  std::optional<double> power;       // poll power in points
  double miles = 0.0;                // from the user's campus
};
using SwapPool = std::map<std::int64_t, SwapProgram>;
// Every program of the league, by id.
Result<SwapPool, AppError> find_swap_candidates(db::Connection& c, std::int64_t year, std::int64_t user_program);

struct SwapOpponentArgs {
  std::int64_t game_id = 0;
  std::int64_t program_id = 0;
  static ArgResult<SwapOpponentArgs> read(const Args& a);
};

Result<Json, AppError> swap_slate(SaveCall& call, const NoArgs& args);
Result<Json, AppError> swap_options(SaveCall& call, const GameIdArgs& args);
Result<Json, AppError> swap_opponent(SaveCall& call, const SwapOpponentArgs& args);

}  // namespace quill::app
