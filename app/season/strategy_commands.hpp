#pragma once
// The strategy screen's commands: the screen, saving and resetting the user's plan, and the
// projection of a plan against the league.
#include "app/args.hpp"
#include "app/save_call.hpp"
#include "engine/records/plan.hpp"

namespace quill::app {

inline constexpr std::string_view kNoRecalculationsLeft = "No recalculations left this season";

// The plan argument of save_strategy and project_strategy, read as a stored plan is.
ArgResult<Plan> read_plan_arg(const Args& args);

struct PlanArgs {
  Plan plan;
  static ArgResult<PlanArgs> read(const Args& a);
};

struct ProjectArgs {
  Plan plan;
  bool recalculate = false;
  static ArgResult<ProjectArgs> read(const Args& a);
};

SaveBodyResult strategy(SaveCall& call, const NoArgs& args);
SaveBodyResult save_strategy(SaveCall& call, const PlanArgs& args);
SaveBodyResult reset_strategy(SaveCall& call, const NoArgs& args);
// Not a transaction: a recalculation is spent by a statement of its own before the run, and
// stays spent when the run fails.
SaveBodyResult project_strategy(SaveCall& call, const ProjectArgs& args);

}  // namespace quill::app
