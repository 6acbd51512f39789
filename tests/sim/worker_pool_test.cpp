// The batch pool: every job once, failures carried back to the caller, nesting and turns.
#include "common/worker_pool.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/jobs.hpp"

#ifdef __linux__
#include <sched.h>
#endif

namespace quill {
namespace {

// Runs batches of numbered jobs through a WorkerPool and reads the results as soon as run returns,
// so run must not come back before its last job is done. Jobs that may overlap count through
// atomics or write to separate elements; plain shared variables appear only where jobs run in
// order on one thread. The batches here include empty ones and ones smaller than the pool.
TEST(WorkerPool, RunsEveryJobOnce) {
  for (std::size_t threads : {1, 3, 8}) {
    WorkerPool pool(threads);
    EXPECT_EQ(pool.threads(), threads);
    for (std::size_t count : {0, 1, 2, 7, 1000}) {
      std::vector<std::atomic<int>> runs(count);
      pool.run(count, [&](std::size_t i) { ++runs[i]; });
      for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(runs[i].load(), 1) << threads << " " << count << " " << i;
    }
  }
  EXPECT_GE(WorkerPool().threads(), 1U);
}

#ifdef __linux__
// A process held to fewer cores (taskset, a container's cpuset) gets a worker per core it may
// use, not one per core of the machine.
TEST(WorkerPool, ASizeOfItsOwnFollowsTheCoresTheCallerMayRunOn) {
  cpu_set_t before;
  ASSERT_EQ(sched_getaffinity(0, sizeof(before), &before), 0);
  int first = 0;
  while (!CPU_ISSET(first, &before)) ++first;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(first, &one);
  ASSERT_EQ(sched_setaffinity(0, sizeof(one), &one), 0);
  const std::size_t held = WorkerPool().threads();
  // The saved mask goes back before the expectations, so a wrong size cannot leave this thread,
  // and the pools made after it, held to one core.
  ASSERT_EQ(sched_setaffinity(0, sizeof(before), &before), 0);
  EXPECT_EQ(held, 1U);
  EXPECT_EQ(WorkerPool().threads(), static_cast<std::size_t>(CPU_COUNT(&before)));
}
#endif

// The vector and the flag need no lock because a pool of one runs its jobs on the calling thread.
TEST(WorkerPool, OneThreadRunsInOrderOnTheCaller) {
  WorkerPool pool(1);
  std::vector<std::size_t> order;
  const auto caller = std::this_thread::get_id();
  bool elsewhere = false;
  pool.run(5, [&](std::size_t i) {
    order.push_back(i);
    elsewhere |= std::this_thread::get_id() != caller;
  });
  EXPECT_EQ(order, (std::vector<std::size_t>{0, 1, 2, 3, 4}));
  EXPECT_FALSE(elsewhere);
}

TEST(WorkerPool, AFailureReachesTheCallerAndThePoolGoesOn) {
  WorkerPool pool(8);
  EXPECT_THROW(pool.run(100,
                        [](std::size_t i) {
                          if (i == 37) throw std::runtime_error("job 37");
                        }),
               std::runtime_error);
  // A second batch on the same pool shows that the exception left no worker lost and no job of the
  // old batch behind.
  std::atomic<std::size_t> done = 0;
  pool.run(100, [&](std::size_t) { ++done; });
  EXPECT_EQ(done.load(), 100U);
}

TEST(WorkerPool, NestedBatchesAndSeveralCallers) {
  WorkerPool pool(4);
  std::atomic<std::size_t> inner = 0;
  // Eight outer jobs can occupy all four threads while each waits for ten inner ones, so a nested
  // run must make progress without a free worker. 8 times 10 gives 80.
  pool.run(8, [&](std::size_t) { pool.run(10, [&](std::size_t) { ++inner; }); });
  EXPECT_EQ(inner.load(), 80U);

  std::atomic<std::size_t> total = 0;
  std::vector<std::thread> callers;
  for (int c = 0; c < 3; ++c)
    callers.emplace_back([&] { pool.run(50, [&](std::size_t) { ++total; }); });
  for (std::thread& t : callers) t.join();
  EXPECT_EQ(total.load(), 150U);
}

TEST(WorkerPool, IsARunnerForTheEngine) {
  WorkerPool pool(8);
  const JobRunner runner = pool.runner();
  std::vector<int> squares(64);
  run_jobs(runner, squares.size(), [&](std::size_t i) { squares[i] = static_cast<int>(i * i); });
  for (std::size_t i = 0; i < squares.size(); ++i) EXPECT_EQ(squares[i], static_cast<int>(i * i));
  std::vector<std::size_t> order;
  // An empty runner is allowed too: the jobs then run in index order, which lets this one use a
  // plain vector.
  run_jobs({}, 3, [&](std::size_t i) { order.push_back(i); });
  EXPECT_EQ(order, (std::vector<std::size_t>{0, 1, 2}));
}

}  // namespace
}  // namespace quill
