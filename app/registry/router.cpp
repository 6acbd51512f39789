// The router: names to handlers, one task per call (coach_effects inline) on the pool or a
// save's thread, one answer per call.
#include <asio/post.hpp>

#include <algorithm>
#include <exception>
#include <thread>

#include <fmt/core.h>

#include "app/command_table.hpp"
#include "app/context.hpp"
#include "app/crash_hook.hpp"
#include "app/heap.hpp"
#include "app/host.hpp"
#include "app/run_command.hpp"

namespace quill::app {
namespace {

std::size_t pool_size() { return std::max(2u, std::thread::hardware_concurrency()); }

// A shell callback that throws must not take a worker thread down with it.
void deliver(const std::function<void(Reply)>& reply, Reply r) {
  try {
    reply(std::move(r));
  } catch (...) {
  }
}

// Where a task of the entry runs. The calls on a save take their turns at it one after another
// anyway, so they run in order on threads kept for them: what one call frees is then the
// memory the next one takes, where on the pool each call faulted fresh pages into the heap of
// whichever thread took it (the first read after a write builds megabytes). The readers that
// may pass a long sim between its days have a thread of their own, so that they never queue
// behind a call that waits for the end of the sim, or behind the sim itself.
asio::thread_pool& pool_of(AppContext& app, const CommandEntry& entry) {
  if (!has(entry.needs, Needs::Save)) return app.pool;
  return has(entry.needs, Needs::Reads) ? app.save_readers : app.save_calls;
}

}  // namespace

AppContext::AppContext(ShellHooks h) : hooks(std::move(h)), pool(pool_size()) {}

AppContext::~AppContext() { shutdown_app(*this); }

std::shared_ptr<AppContext> create_app(ShellHooks hooks) {
  keep_freed_heap();
  return std::make_shared<AppContext>(std::move(hooks));
}

std::string command_not_found_text(std::string_view name) { return fmt::format("Command {} not found", name); }

bool dispatch_command(AppContext& app, std::string_view name, std::string args_json,
                      std::function<void(Reply)> reply) {
  const CommandEntry* entry = find_command(name);
  if (entry == nullptr) return false;
  if (entry->runs == Runs::Inline) {
    deliver(reply, run_command(app, *entry, args_json));
    return true;
  }
  std::lock_guard lock(app.stop_mutex);
  if (app.stopped) {
    Reply r;
    json::append_quoted(r.json, "the application is shutting down");
    deliver(reply, std::move(r));
    return true;
  }
  if (has(entry->needs, Needs::Reads)) {
    // Its place in line taken now, under the lock that orders the posts, so that the readers'
    // thread runs them in the order of their places.
    const std::uint64_t ticket = app.session.mutex.reserve_reading();
    asio::post(app.save_readers, [&app, entry, ticket, args = std::move(args_json), reply = std::move(reply)]() {
      set_thread_name("command worker");
      const ReservedTurn place(app.session.mutex, ticket);
      deliver(reply, run_command(app, *entry, args));
    });
    return true;
  }
  asio::post(pool_of(app, *entry), [&app, entry, args = std::move(args_json), reply = std::move(reply)]() {
    set_thread_name("command worker");
    deliver(reply, run_command(app, *entry, args));
  });
  return true;
}

void shutdown_app(AppContext& app) {
  {
    std::lock_guard lock(app.stop_mutex);
    if (app.stopped) return;
    app.stopped = true;
  }
  // the tasks already posted run to their answer
  app.pool.join();
  app.save_readers.join();
  app.save_calls.join();
}

}  // namespace quill::app
