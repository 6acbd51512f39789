#pragma once
// The one piece of shared mutable state: the open save behind one lock. Commands on the save
// hold the lock for their whole body through with_open_save, so they run one at a time, in the
// order they came; a reader may run in a pause of a long sim (between its days).
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/active_pitch.hpp"
#include "app/app_log.hpp"
#include "app/db/read_ahead.hpp"
#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "app/save_hold.hpp"
#include "app/turn_lock.hpp"
#include "common/result.hpp"

namespace quill::app {

// An achievement unlocked in the open save and not yet shown.
struct PendingUnlock {
  std::string id;
  std::string name;
  std::string description;
  std::optional<std::uint64_t> unlocked;  // Unix seconds; none while locked
};

struct OpenSave {
  std::string save_id;                       // the file's name without ".sqlite"
  std::vector<PendingUnlock> pending_unlocks;
  std::optional<ActivePitch> pitch;          // the recruiting pitch being played, if any
  SaveHold hold;                             // the file kept from other processes; let go after the connection closes
  db::Connection connection;                 // closed when the OpenSave is dropped
  // A read made ahead on a connection of its own for the save's commands; after the connection
  // above, so that it is stopped and its connection closed first.
  db::ReadAhead read_ahead{};
};

struct Session {
  TurnLock mutex;
  std::optional<OpenSave> save;  // empty: no save is open
};

// Rolls back a transaction left open on the connection; a failed rollback is ignored.
void roll_back_open_transaction(db::Connection& c);

// A save of a newer version is open read-only: every command that would change it is refused
// with AppError::NewerSave before it starts.
Result<void, AppError> check_save_writable(OpenSave& save);

// Who a caller is to the lock: one that may change the save, or one that only reads it.
enum class Access : bool { Write, Read };

// Runs `body` with the session locked. An exception escaping the body first rolls back any
// transaction it left open on the save, so the next command finds the save as it was; the
// lock is released by the unwinding and never poisoned. A reader must change nothing: it may
// run while a long sim has paused inside its transaction.
template <class F>
auto with_session_locked(Session& s, F&& body, Access access = Access::Write) -> decltype(body(s.save)) {
  if (access == Access::Read) {
    s.mutex.lock_reading();
  } else {
    s.mutex.lock();
  }
  std::lock_guard lock(s.mutex, std::adopt_lock);
  HeldTurn held(s.mutex);
  try {
    return body(s.save);
  } catch (...) {
    if (s.save && access == Access::Write) roll_back_open_transaction(s.save->connection);
    throw;
  }
}

// The shared steps of every command on the open save: lock, "no save is open", the body on
// the OpenSave, and a log line for database, file and damaged-save errors. `body` takes
// OpenSave& and returns Result<T, AppError>.
template <class F>
auto with_open_save(Session& s, F&& body, Access access = Access::Write) -> std::invoke_result_t<F&, OpenSave&> {
  using R = std::invoke_result_t<F&, OpenSave&>;
  R result = with_session_locked(
      s,
      [&](std::optional<OpenSave>& save) -> R {
        if (!save) return unexpected(AppError::no_save_open());
        R r = body(*save);
        if (!r && is_logged_error(r.error())) append_app_log(format_app_error(r.error()));
        return r;
      },
      access);
  return result;
}

}  // namespace quill::app
