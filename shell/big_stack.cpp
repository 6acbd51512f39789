/*
 * Starts a pthread with the requested stack size, joins it, and reports separately a thread that
 * could not be made and a body that threw.
 */
#include "shell/big_stack.hpp"

#include <pthread.h>

namespace quill::shell {
namespace {

struct Job {
  const std::function<void()>* body;
  bool threw = false;
};

void* run_job(void* arg) {
  auto* job = static_cast<Job*>(arg);
  try {
    (*job->body)();
  } catch (...) {
    // An exception must not leave the thread function, so only a flag travels back.
    job->threw = true;
  }
  return nullptr;
}

}  // namespace

Result<void, BigStackFailure> run_with_stack(std::size_t stack_bytes, const std::function<void()>& body) {
  pthread_attr_t attr;
  if (pthread_attr_init(&attr) != 0) return unexpected(BigStackFailure::no_thread);
  Job job{&body};
  pthread_t thread;
  bool made = pthread_attr_setstacksize(&attr, stack_bytes) == 0 &&
              pthread_create(&thread, &attr, run_job, &job) == 0;
  pthread_attr_destroy(&attr);
  if (!made) return unexpected(BigStackFailure::no_thread);
  // The thread uses job on this stack frame, so the join must come before returning.
  pthread_join(thread, nullptr);
  if (job.threw) return unexpected(BigStackFailure::threw);
  return {};
}

}  // namespace quill::shell
