#pragma once
// A program's played games of a season with both sides' box lines, as the strategy screen sums
// up the season actually played.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "common/result.hpp"
#include "engine/records/game_result.hpp"

namespace quill::app {

struct SeasonGame {
  bool at_home = false;  // the program was the home side
  std::uint32_t own_pts = 0;
  std::uint32_t opp_pts = 0;
  std::uint32_t own_poss = 0;  // 68 where the column is NULL
  std::uint32_t opp_poss = 0;
  std::optional<std::string> plays;  // the stored play list, when the game kept one
  std::vector<BoxLine> own_lines;    // the lines of the program's players
  std::vector<BoxLine> opp_lines;
};

// Every played game of the program in the year, of any stage, with its box lines.
Result<std::vector<SeasonGame>, AppError> load_season_games(db::Connection& c, std::int64_t program_id,
                                                            std::int64_t year);

}  // namespace quill::app
