/*
 * Hands every caller the same runner over one lazily built pool.
 */
#include "app/batch_pool.hpp"

#include "common/worker_pool.hpp"

namespace quill::app {

const JobRunner& batch_runner() {
  static WorkerPool pool;
  static const JobRunner runner = pool.runner();
  return runner;
}

}  // namespace quill::app
