// The advance's recruiting steps: the class of the coming year and, entering development, the
// weekly counters back to 0 for the next recruiting season.
#include "app/advance/steps.hpp"
#include "app/recruiting/recruit_class.hpp"
#include "app/tables/game.hpp"

namespace quill::app::steps {

StepResult generate_recruit_class(AdvanceRun& run) {
  return app::generate_recruit_class(run.db(), static_cast<std::uint64_t>(run.game().seed), run.game().year);
}

StepResult reset_recruiting_counters(AdvanceRun& run) { return app::reset_recruiting_counters(run.db()); }

}  // namespace quill::app::steps
