#pragma once
// What create_app makes: the shell's hooks, the session, the worker pool and the save's threads.
#include <asio/thread_pool.hpp>

#include <mutex>

#include "app/host.hpp"
#include "app/session.hpp"

namespace quill::app {

struct AppContext {
  explicit AppContext(ShellHooks h);
  // Lets the tasks already posted finish: they hold references to this context.
  ~AppContext();
  AppContext(const AppContext&) = delete;
  AppContext& operator=(const AppContext&) = delete;

  ShellHooks hooks;
  Session session;
  asio::thread_pool pool;
  asio::thread_pool save_readers{1};  // the save's calls that may pass a long sim (Needs::Reads)
  asio::thread_pool save_calls{1};    // the save's other calls
  std::mutex stop_mutex;  // orders dispatch against shutdown, so no call is left unanswered
  bool stopped = false;
};

}  // namespace quill::app
