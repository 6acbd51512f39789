#pragma once
// How a batch computation of the engine (the projection's games, the odds runs) spreads its
// independent jobs. The engine starts no threads of its own: a caller that owns some passes a
// runner, which calls job(i) exactly once for each i in [0, count), on any threads, and returns
// when all have finished (rethrowing a job's panic). Without a runner the jobs run in order on
// the calling thread. Results never depend on the runner: every job writes only its own slot
// and the computation combines the slots in index order.
#include <cstddef>
#include <functional>

namespace quill {

using Job = std::function<void(std::size_t)>;
using JobRunner = std::function<void(std::size_t count, const Job& job)>;

inline void run_jobs(const JobRunner& runner, std::size_t count, const Job& job) {
  if (runner) {
    runner(count, job);
    return;
  }
  for (std::size_t i = 0; i < count; ++i) job(i);
}

}  // namespace quill
