#pragma once
// The threads that batch computations of commands (the strategy projection's games, the games of
// a simulated day) spread over: one pool for the process, sized to the machine and started on
// first use. It is apart from the command pool, so a batch never waits behind the command that
// started it.
#include "engine/jobs.hpp"

namespace quill::app {

const JobRunner& batch_runner();

}  // namespace quill::app
