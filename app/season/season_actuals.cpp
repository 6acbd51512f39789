/*
 * Adds each of the program's games of the year to one set of projection totals, then turns the
 * totals into metrics once at the end.
 */
#include "app/season/season_actuals.hpp"

#include "app/tables/season_actuals.hpp"
#include "engine/records/play.hpp"

namespace quill::app {

Result<std::optional<Projection>, AppError> load_season_actuals(db::Connection& c, std::int64_t program_id,
                                                                std::int64_t year) {
  QUILL_TRY(const auto games, load_season_games(c, program_id, year));
  ProjectionTotals totals;
  for (const SeasonGame& g : games) {
    tally_projection_game(totals, g.own_lines, g.opp_lines, g.own_poss, g.opp_poss, g.own_pts > g.opp_pts);
    // The box score is already counted here, so a game without plays is missing only from the shot
    // mix.
    if (!g.plays) continue;
    if (auto plays = parse_play_json(*g.plays)) tally_shot_mix(totals, *plays, g.at_home ? 1 : 0);
  }
  if (totals.games <= 0.0) return std::optional<Projection>{};
  return std::optional<Projection>(strategy_metrics(totals));
}

}  // namespace quill::app
