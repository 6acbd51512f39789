#pragma once
// The user's program in the current season: its strength against the league and its
// conference, the poll, the season simulation's projection, the schedule in series, last
// season, who is back, who left and who is new, the rotation, the offseason's risers and a few
// sentences that sum it up. Read here; worked out by the preview model; written by the
// preview's JSON writer.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/odds/preview_model.hpp"
#include "app/save_call.hpp"
#include "app/tables/game.hpp"
#include "app/tables/schedule.hpp"
#include "app/tables/season_rows.hpp"
#include "app/tables/standings_odds.hpp"

namespace quill::app {

inline constexpr std::string_view kNoRoster = "no roster";

// The answer: the preview with last season's row and, when there is one, that season's
// regular-season record.
struct SeasonPreviewAnswer {
  SeasonPreview preview;
  std::optional<SeasonRow> last;
  std::optional<WinLossRecord> last_regular;
};

// The program's games among the year's regular-season games (load_odds_game_rows), as
// load_schedule_rows lists them (neither the managed nor the rival flag is read); a game
// against a program missing from `schools` (program id -> school) is not listed.
Result<std::vector<ScheduleGame>, AppError> regular_schedule_of(std::int64_t program_id,
                                                                const std::vector<OddsGameRow>& games,
                                                                const std::unordered_map<std::int64_t, std::string>& schools);

// `game` is the save's game row as the command read it: its year, and its seed and rules for
// the projection.
Result<SeasonPreviewAnswer, AppError> build_season_preview(db::Connection& c, const GameRow& game,
                                                           std::int64_t program_id);

Result<Json, AppError> season_preview(SaveCall& call, const NoArgs& args);

}  // namespace quill::app
