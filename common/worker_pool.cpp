#include "common/worker_pool.hpp"

#include <algorithm>

#ifdef __linux__
#include <sched.h>
#endif

namespace quill {

namespace {

// Set on the pool's threads and on a caller while it works on its batch: a batch started from
// inside a job runs in order right there.
thread_local bool in_job = false;
}  // namespace

// The hardware threads this thread may run on (the process's affinity, as taskset or a
// container's cpuset leave it), else every one of the machine's: more workers than that would
// only take turns on the same cores.
std::size_t WorkerPool::usable_threads() {
#ifdef __linux__
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof(set), &set) == 0) {
    if (const int n = CPU_COUNT(&set); n > 0) return static_cast<std::size_t>(n);
  }
#endif
  return std::max<std::size_t>(1, std::thread::hardware_concurrency());
}

WorkerPool::WorkerPool(std::size_t threads) {
  if (threads == 0) threads = usable_threads();
  workers_.reserve(threads - 1);
  for (std::size_t i = 1; i < threads; ++i) workers_.emplace_back([this] { work(); });
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard lock(m_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : workers_) t.join();
}

void WorkerPool::work() {
  in_job = true;
  std::uint64_t seen = 0;
  for (;;) {
    {
      std::unique_lock lock(m_);
      wake_.wait(lock, [&] { return stopping_ || batch_ != seen; });
      if (stopping_) return;
      seen = batch_;
    }
    take_jobs();
  }
}

// Claims jobs of the current batch one at a time until none is left. After a failure the
// remaining jobs are claimed and counted but not run.
void WorkerPool::take_jobs() {
  std::unique_lock lock(m_);
  while (next_ < count_) {
    const std::size_t i = next_++;
    const bool skip = failure_ != nullptr;
    const auto* job = job_;
    lock.unlock();
    std::exception_ptr failed;
    if (!skip) {
      try {
        (*job)(i);
      } catch (...) {
        failed = std::current_exception();
      }
    }
    lock.lock();
    if (failed && !failure_) failure_ = failed;
    if (--unfinished_ == 0) done_.notify_all();
  }
}

void WorkerPool::run(std::size_t count, const std::function<void(std::size_t)>& job) {
  if (workers_.empty() || in_job || count <= 1) {
    for (std::size_t i = 0; i < count; ++i) job(i);
    return;
  }
  std::lock_guard turn(turn_);
  {
    std::lock_guard lock(m_);
    job_ = &job;
    count_ = count;
    next_ = 0;
    unfinished_ = count;
    failure_ = nullptr;
    ++batch_;
  }
  wake_.notify_all();
  in_job = true;
  take_jobs();
  in_job = false;
  std::exception_ptr failure;
  {
    std::unique_lock lock(m_);
    done_.wait(lock, [&] { return unfinished_ == 0; });
    job_ = nullptr;
    count_ = 0;
    failure = failure_;
    failure_ = nullptr;
  }
  if (failure) std::rethrow_exception(failure);
}

std::function<void(std::size_t, const std::function<void(std::size_t)>&)> WorkerPool::runner() {
  return [this](std::size_t count, const std::function<void(std::size_t)>& job) { run(count, job); };
}

}  // namespace quill
