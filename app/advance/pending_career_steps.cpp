// Steps of the coaches' off-season (evaluations, awards, carousel, staff moves) not built yet.
// They succeed without writing, so the phase machine turns while they are built.
#include "app/advance/steps.hpp"

namespace quill::app::steps {

StepResult evaluate_head_coaches(AdvanceRun&) { return {}; }
StepResult choose_coach_awards(AdvanceRun&) { return {}; }
StepResult run_coaching_carousel(AdvanceRun&) { return {}; }
StepResult run_staff_moves(AdvanceRun&) { return {}; }

}  // namespace quill::app::steps
