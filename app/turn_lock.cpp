/*
 * Hands out numbered tickets under one mutex and admits callers as turn_ reaches their number. In
 * a holder's pause, readers ticketed before it run one at a time as guests, without moving turn_.
 * Two thread-local slots tie this to the running thread: the lock it holds and the place reserved
 * for it.
 */
#include "app/turn_lock.hpp"

namespace quill::app {
namespace {
thread_local TurnLock* held_here = nullptr;
// The place reserved for the call this thread runs, until its lock_reading takes it.
struct Reservation {
  TurnLock* lock = nullptr;
  std::uint64_t ticket = 0;
};
thread_local Reservation reserved_here;
}  // namespace

std::uint64_t TurnLock::reserve_reading() {
  std::lock_guard lock(mutex_);
  const std::uint64_t ticket = next_++;
  waiting_readers_.insert(ticket);
  return ticket;
}

void TurnLock::give_up(std::uint64_t ticket) {
  {
    std::lock_guard lock(mutex_);
    waiting_readers_.erase(ticket);
    if (turn_ == ticket) {
      ++turn_;
      while (served_early_.erase(turn_) > 0) ++turn_;
    } else {
      // Noted so that turn_ skips this number later instead of stopping at a ticket nobody takes.
      served_early_.insert(ticket);
    }
  }
  changed_.notify_all();
}

void TurnLock::take(bool reader) {
  std::unique_lock lock(mutex_);
  std::uint64_t ticket = 0;
  if (reader && reserved_here.lock == this) {
    ticket = reserved_here.ticket;  // already among the waiting readers
    reserved_here.lock = nullptr;
  } else {
    ticket = next_++;
    if (reader) waiting_readers_.insert(ticket);
  }
  changed_.wait(lock, [&] {
    if (guest_in_) return false;
    if (turn_ == ticket && !pausing_) return true;
    return reader && pausing_ && ticket < pass_below_ && ticket == *waiting_readers_.begin();
  });
  if (reader) waiting_readers_.erase(ticket);
  // Not its turn, so this reader came in during a pause. With holder 4, readers 5 and 7 and writer
  // 6, both readers are noted here; the holder's unlock then moves turn_ past 5 to 6, and the
  // writer's past 7 to 8.
  if (turn_ != ticket) {
    guest_in_ = true;
    guest_ = std::this_thread::get_id();
    served_early_.insert(ticket);
    changed_.notify_all();
  }
}

void TurnLock::unlock() {
  {
    std::lock_guard lock(mutex_);
    // A guest leaves turn_ alone, as it still belongs to the paused holder.
    if (guest_in_ && guest_ == std::this_thread::get_id()) {
      guest_in_ = false;
    } else {
      ++turn_;
      while (served_early_.erase(turn_) > 0) ++turn_;
    }
  }
  changed_.notify_all();
}

void TurnLock::let_readers_pass() {
  std::unique_lock lock(mutex_);
  if (waiting_readers_.empty()) return;
  pausing_ = true;
  // Readers that come later get tickets from here up, so a steady stream of them cannot prolong
  // the pause.
  pass_below_ = next_;
  changed_.notify_all();
  changed_.wait(lock, [&] {
    return !guest_in_ && (waiting_readers_.empty() || *waiting_readers_.begin() >= pass_below_);
  });
  pausing_ = false;
}

void let_waiting_readers_pass() {
  if (held_here) held_here->let_readers_pass();
}

ReservedTurn::ReservedTurn(TurnLock& lock, std::uint64_t ticket) : lock_(lock), ticket_(ticket) {
  reserved_here = Reservation{&lock, ticket};
}

ReservedTurn::~ReservedTurn() {
  if (reserved_here.lock != &lock_) return;  // taken
  reserved_here.lock = nullptr;
  lock_.give_up(ticket_);
}

HeldTurn::HeldTurn(TurnLock& lock) : previous_(held_here) { held_here = &lock; }
HeldTurn::~HeldTurn() { held_here = previous_; }

}  // namespace quill::app
