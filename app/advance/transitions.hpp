#pragma once
// The season advance as one table: a line per phase change with its steps in order. An area
// that adds work to the advance adds its step to the line of its phase change here; there is
// no second pipeline. The advance command runs one line inside its one transaction.
#include <span>
#include <string_view>

#include "app/error.hpp"
#include "app/advance/advance_run.hpp"
#include "common/result.hpp"
#include "engine/league/enums.hpp"

namespace quill::app {

using AdvanceStepFn = Result<void, AppError> (*)(AdvanceRun& run);

struct AdvanceStep {
  std::string_view name;  // for logs and tests
  AdvanceStepFn run;
};

struct Transition {
  Phase from;
  Phase to;  // after development comes the next year's preseason
  std::span<const AdvanceStep> steps;
};

// The nine phase changes, in the order of the season.
std::span<const Transition> advance_transitions();
// The line that leaves `from`.
const Transition& transition_from(Phase from);

// Runs the steps in order; the first failure ends the run and is returned (the caller's
// transaction then rolls every step back).
Result<void, AppError> run_steps(AdvanceRun& run, std::span<const AdvanceStep> steps);

}  // namespace quill::app
