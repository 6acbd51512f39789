// Steps of the programs' and players' off-season (training picks, boosters, finances, draft, departures, development) not built yet.
// They succeed without writing, so the phase machine turns while they are built.
#include "app/advance/steps.hpp"

namespace quill::app::steps {

StepResult ai_training_picks(AdvanceRun&) { return {}; }
StepResult run_booster_year(AdvanceRun&) { return {}; }
StepResult run_yearly_finances(AdvanceRun&) { return {}; }
StepResult run_pro_draft(AdvanceRun&) { return {}; }
StepResult graduate_seniors(AdvanceRun&) { return {}; }
StepResult depart_early_entries(AdvanceRun&) { return {}; }
StepResult run_player_development(AdvanceRun&) { return {}; }

}  // namespace quill::app::steps
