#pragma once
// The standings odds' reads and writes: the cache by year and league-wide played count (-1 for
// the opening line), and the inputs of the season simulation (every program's conference, the
// year's regular-season games).
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "common/result.hpp"

namespace quill::app {

inline constexpr std::int64_t kOpeningLine = -1;

struct ProgramOdds {
  double conf_title = 0.0;
  double field = 0.0;
  double final_four = 0.0;
  friend bool operator==(const ProgramOdds&, const ProgramOdds&) = default;
};
using OddsMap = std::map<std::int64_t, ProgramOdds>;

// The regular-season games of the year with a score stored on both sides.
Result<std::int64_t, AppError> count_played_regular_games(db::Connection& c, std::int64_t year);
// The cached line of (year, played); empty when nothing is cached.
Result<OddsMap, AppError> load_cached_odds(db::Connection& c, std::int64_t year, std::int64_t played);
// Stores the line in one transaction: earlier years' rows and the year's current line go first,
// the year's opening line stays (unless it is the one replaced). A failure leaves the table as
// it was.
Result<void, AppError> store_odds(db::Connection& c, std::int64_t year, std::int64_t played, const OddsMap& odds);

// Program id -> its present conference id, every program.
Result<std::map<std::int64_t, std::int64_t>, AppError> load_program_conference_ids(db::Connection& c);

// A regular-season game of the year as the season simulation reads it.
struct OddsGameRow {
  std::int64_t home_id = 0;
  std::int64_t away_id = 0;
  bool conference = false;
  std::optional<std::int64_t> home_pts;
  std::optional<std::int64_t> away_pts;
  bool neutral = false;
  std::int64_t id = 0;
  std::int32_t day = 0;
};
// The year's regular-season games by day, then id.
Result<std::vector<OddsGameRow>, AppError> load_odds_game_rows(db::Connection& c, std::int64_t year);

}  // namespace quill::app
