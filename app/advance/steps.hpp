#pragma once
// Every step of the season advance, in the order the transition table runs them. Each step takes
// the run of its phase change; the table in transitions.cpp says which change runs which step.
#include "app/advance/advance_run.hpp"
#include "app/error.hpp"
#include "common/result.hpp"

namespace quill::app::steps {

using StepResult = Result<void, AppError>;

// preseason -> regular_season
StepResult ai_training_picks(AdvanceRun& run);
// regular_season -> postseason
StepResult start_postseason(AdvanceRun& run);
// postseason -> postseason_wrap
StepResult close_season(AdvanceRun& run);
StepResult run_promotions(AdvanceRun& run);
StepResult aggregate_player_seasons(AdvanceRun& run);
StepResult choose_season_awards(AdvanceRun& run);
StepResult carve_rushmore_faces(AdvanceRun& run);
StepResult refresh_rivalries(AdvanceRun& run);
StepResult run_booster_year(AdvanceRun& run);
StepResult evaluate_head_coaches(AdvanceRun& run);
StepResult choose_coach_awards(AdvanceRun& run);
// postseason_wrap -> program_investment
StepResult run_coaching_carousel(AdvanceRun& run);
StepResult apply_conference_moves(AdvanceRun& run);
StepResult run_yearly_finances(AdvanceRun& run);
// program_investment -> roster_attrition
StepResult run_staff_moves(AdvanceRun& run);
StepResult run_pro_draft(AdvanceRun& run);
// roster_attrition -> recruiting
StepResult graduate_seniors(AdvanceRun& run);
StepResult depart_early_entries(AdvanceRun& run);
StepResult generate_recruit_class(AdvanceRun& run);
// class_rankings -> development
StepResult run_player_development(AdvanceRun& run);
StepResult reset_recruiting_counters(AdvanceRun& run);
// development -> preseason (the year grows)
StepResult complete_facility_projects(AdvanceRun& run);
StepResult user_evaluation_program(AdvanceRun& run);
StepResult prune_box_lines(AdvanceRun& run);

}  // namespace quill::app::steps
