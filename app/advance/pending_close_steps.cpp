// Steps of the season close, postseason start, promotions, carving, rivalries, facilities and pruning not built yet.
// They succeed without writing, so the phase machine turns while they are built.
#include "app/advance/steps.hpp"

namespace quill::app::steps {

StepResult start_postseason(AdvanceRun&) { return {}; }
StepResult close_season(AdvanceRun&) { return {}; }
StepResult run_promotions(AdvanceRun&) { return {}; }
StepResult aggregate_player_seasons(AdvanceRun&) { return {}; }
StepResult choose_season_awards(AdvanceRun&) { return {}; }
StepResult carve_rushmore_faces(AdvanceRun&) { return {}; }
StepResult refresh_rivalries(AdvanceRun&) { return {}; }
StepResult apply_conference_moves(AdvanceRun&) { return {}; }
StepResult complete_facility_projects(AdvanceRun&) { return {}; }
StepResult user_evaluation_program(AdvanceRun&) { return {}; }
StepResult prune_box_lines(AdvanceRun&) { return {}; }

}  // namespace quill::app::steps
