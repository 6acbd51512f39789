#pragma once
// A fixed set of threads for batches of independent jobs (a projection's games, the odds runs),
// sized to the hardware threads the process may run on or to one thread when asked. The calling thread works on its own batch
// too, so a pool of n threads starts n - 1; a pool of one runs every job in order on the caller.
// Batches from several callers take turns; a job that starts a batch of its own runs that one
// in order on its own thread, so nesting never waits on itself.
#include <condition_variable>
#include <cstdint>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace quill {

class WorkerPool {
 public:
  // 0 threads: one per hardware thread the calling thread may run on (its affinity).
  explicit WorkerPool(std::size_t threads = 0);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  std::size_t threads() const { return workers_.size() + 1; }
  // The hardware threads the calling thread may run on (its affinity), at least 1.
  static std::size_t usable_threads();

  // Calls job(i) once for each i in [0, count) and returns when all are done. When jobs throw,
  // the rest of the batch is skipped and the first exception is rethrown here.
  void run(std::size_t count, const std::function<void(std::size_t)>& job);

  // run() as a value, for the engine's batch computations (a JobRunner).
  std::function<void(std::size_t, const std::function<void(std::size_t)>&)> runner();

 private:
  void work();
  void take_jobs();

  std::vector<std::thread> workers_;
  std::mutex turn_;  // one batch at a time
  std::mutex m_;
  std::condition_variable wake_, done_;
  const std::function<void(std::size_t)>* job_ = nullptr;
  std::size_t count_ = 0, next_ = 0, unfinished_ = 0;
  std::uint64_t batch_ = 0;
  std::exception_ptr failure_;
  bool stopping_ = false;
};

}  // namespace quill
