#pragma once
// The season's player awards: the candidate lines read from the closed year's player_seasons,
// and the awards and award_finalists rows, replaced wholesale for a year.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "common/result.hpp"
#include "engine/league/enums.hpp"
#include "engine/stat_totals.hpp"

namespace quill::app {

// One player_seasons row of the year with what the awards need of its player and program.
struct AwardCandidateRow {
  std::int64_t player_id = 0;
  std::int64_t program_id = 0;
  std::int64_t conference_id = 0;  // the program's present conference
  std::int64_t hs_class = 0;
  std::string listed;              // players.position
  std::string played;              // the line's most played spot ('' when never recorded)
  double win_share = 0.5;          // of the program's season; 0.5 without a row or decisions
  StatTotals totals;
};
Result<std::vector<AwardCandidateRow>, AppError> load_award_candidates(db::Connection& c, std::int64_t year);

struct AwardRow {
  AwardKind kind = AwardKind::PlayerOfYear;
  std::optional<std::int64_t> conference_id;  // none: national
  std::int64_t team = 1;
  std::optional<std::string> slot;
  std::int64_t player_id = 0;
  std::int64_t program_id = 0;
};
struct FinalistRow {
  AwardKind kind = AwardKind::PlayerOfYear;
  std::optional<std::int64_t> conference_id;
  std::int64_t rank = 1;
  std::int64_t player_id = 0;
  std::int64_t program_id = 0;
};
// The year's awards replaced by `rows`, in their order.
Result<void, AppError> replace_awards(db::Connection& c, std::int64_t year, std::span<const AwardRow> rows);
Result<void, AppError> replace_award_finalists(db::Connection& c, std::int64_t year, std::span<const FinalistRow> rows);

}  // namespace quill::app
