#pragma once
// The session's lock: callers are served in the order they came, one ticket each, so a caller
// that takes the lock again at once (a sim played day by day) cannot pass the ones waiting.
// The holder of a long run of work may pause between its steps and let the readers waiting
// behind it go first, one at a time; writers keep waiting until it is done.
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <set>
#include <thread>

namespace quill::app {

class TurnLock {
 public:
  // BasicLockable, for std::lock_guard: a caller that may change anything.
  void lock() { take(false); }
  void unlock();
  // A caller that only reads, and may therefore run in a holder's pause.
  void lock_reading() { take(true); }

  // A reader's place in line, taken when the call is handed to the one thread that runs the
  // readers, before it can ask: the readers queued on that thread behind the one running then
  // all count as waiting, and a pause lets in every one that came before it rather than the
  // one the thread holds at that moment. The thread's next lock_reading (ReservedTurn) takes
  // the place; a place the call never takes is given up when the ReservedTurn goes.
  std::uint64_t reserve_reading();

  // Called by the holder between steps: every reader waiting at the call runs, in the order
  // it came, before this returns. Cheap when no reader waits.
  void let_readers_pass();

  // The tickets handed out so far (for tests that line callers up).
  std::uint64_t tickets() {
    std::lock_guard lock(mutex_);
    return next_;
  }

 private:
  void take(bool reader);
  void give_up(std::uint64_t ticket);
  friend class ReservedTurn;

  std::mutex mutex_;
  std::condition_variable changed_;
  std::uint64_t next_ = 0;  // the next ticket handed out
  std::uint64_t turn_ = 0;  // the ticket whose turn it is
  std::set<std::uint64_t> waiting_readers_;
  std::set<std::uint64_t> served_early_;  // readers' tickets already used in a pause
  bool pausing_ = false;
  std::uint64_t pass_below_ = 0;  // in a pause: the readers of tickets below this go
  bool guest_in_ = false;         // a reader is running in the pause
  std::thread::id guest_;
};

// Lets the readers waiting on the lock this thread holds pass (see TurnLock::let_readers_pass);
// nothing when this thread holds none. For long runs deep below a command.
void let_waiting_readers_pass();

// The place reserved for the call this thread runs now, taken by its lock_reading.
class ReservedTurn {
 public:
  ReservedTurn(TurnLock& lock, std::uint64_t ticket);
  ~ReservedTurn();
  ReservedTurn(const ReservedTurn&) = delete;
  ReservedTurn& operator=(const ReservedTurn&) = delete;

 private:
  TurnLock& lock_;
  std::uint64_t ticket_;
};

// Marks the lock this thread holds, for let_waiting_readers_pass, while it lives.
class HeldTurn {
 public:
  explicit HeldTurn(TurnLock& lock);
  ~HeldTurn();
  HeldTurn(const HeldTurn&) = delete;
  HeldTurn& operator=(const HeldTurn&) = delete;

 private:
  TurnLock* previous_;
};

}  // namespace quill::app
