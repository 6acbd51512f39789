// The advance's steps of the postseason start, the season close (finishes and prestige, player
// seasons, promotions, awards, legends, rivalries), the conference moves and the preseason's
// facility work and pruning. Each hands its service the year the Part of the table names.
#include "app/advance/postseason_start.hpp"
#include "app/advance/promotions.hpp"
#include "app/advance/rivalries.hpp"
#include "app/advance/season_awards.hpp"
#include "app/advance/season_close.hpp"
#include "app/advance/steps.hpp"
#include "app/legends/carving.hpp"
#include "app/tables/facilities.hpp"

namespace quill::app::steps {

StepResult start_postseason(AdvanceRun& run) { return app::start_postseason(run.db(), run.game()); }

// The carving's read of the earlier years begins first: it reads the last commit on readers of
// its own while the close's steps write.
StepResult close_season(AdvanceRun& run) {
  run.lines_before_close.emplace(LinesBeforeClose::begin(run.db(), run.game().year));
  return app::close_season(run.db(), run.game().year);
}

StepResult run_promotions(AdvanceRun& run) { return app::run_promotions(run.db(), run.game().year); }

StepResult aggregate_player_seasons(AdvanceRun& run) {
  return app::aggregate_player_seasons(run.db(), run.game().year);
}

StepResult choose_season_awards(AdvanceRun& run) { return app::choose_season_awards(run.db(), run.game().year); }

// The read begun at the close is done with here, whatever the carving gives.
StepResult carve_rushmore_faces(AdvanceRun& run) {
  LinesBeforeClose none;
  LinesBeforeClose& before = run.lines_before_close ? *run.lines_before_close : none;
  auto rankings = carve_every_mountain(run.db(), run.game(), before);
  run.lines_before_close.reset();
  QUILL_TRY(run.legacy_rankings, std::move(rankings));
  return {};
}

StepResult refresh_rivalries(AdvanceRun& run) { return app::refresh_rivalries(run.db(), run.game().year); }

StepResult apply_conference_moves(AdvanceRun& run) {
  return app::apply_conference_moves(run.db(), run.game().year);
}

// The new season's year: the game row still holds the one that ended.
StepResult complete_facility_projects(AdvanceRun& run) {
  return complete_ready_projects(run.db(), run.game().year + 1);
}

StepResult user_evaluation_program(AdvanceRun& run) {
  QUILL_TRY(run.evaluation_program, app::user_evaluation_program(run.db(), run.game().user_program_id, run.game().year));
  return {};
}

StepResult prune_box_lines(AdvanceRun& run) {
  return app::prune_box_lines(run.db(), run.game().year, run.evaluation_program);
}

}  // namespace quill::app::steps
