// The session's lock serves callers in the order they came, and a holder's pause lets the
// readers waiting behind it through, but not the writers.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/turn_lock.hpp"

namespace quill::app {
namespace {

// Waits (bounded) until `n` tickets have been handed out.
void wait_for_tickets(TurnLock& lock, std::uint64_t n) {
  for (int i = 0; i < 20000 && lock.tickets() < n; ++i) std::this_thread::sleep_for(std::chrono::microseconds(100));
  ASSERT_EQ(lock.tickets(), n);
}

struct Journal {
  std::mutex mutex;
  std::string order;
  void add(char c) {
    std::lock_guard l(mutex);
    order += c;
  }
};

TEST(TurnLock, CallersAreServedInTheOrderTheyCame) {
  TurnLock lock;
  Journal journal;
  lock.lock();
  std::vector<std::thread> callers;
  const std::string names = "abcdefgh";
  for (std::size_t i = 0; i < names.size(); ++i) {
    const bool reader = i % 3 == 1;
    callers.emplace_back([&, i, reader] {
      reader ? lock.lock_reading() : lock.lock();
      journal.add(names[i]);
      lock.unlock();
    });
    wait_for_tickets(lock, i + 2);
  }
  // The holder takes the lock again at once, as a sim played day by day would: it queues last.
  lock.unlock();
  lock.lock();
  journal.add('!');
  lock.unlock();
  for (auto& t : callers) t.join();
  EXPECT_EQ(journal.order, names + "!");
}

TEST(TurnLock, APauseLetsTheWaitingReadersThroughButNoWriter) {
  TurnLock lock;
  Journal journal;
  lock.lock();
  std::thread writer([&] {
    lock.lock();
    journal.add('w');
    lock.unlock();
  });
  wait_for_tickets(lock, 2);
  std::vector<std::thread> readers;
  for (char name : std::string("rs")) {
    readers.emplace_back([&, name] {
      lock.lock_reading();
      journal.add(name);
      lock.unlock();
    });
    wait_for_tickets(lock, readers.size() + 2);
  }
  lock.let_readers_pass();
  journal.add('|');  // the holder goes on
  lock.let_readers_pass();  // nobody waits: at once
  lock.unlock();
  writer.join();
  for (auto& t : readers) t.join();
  EXPECT_EQ(journal.order, "rs|w");

  // The tickets used in the pause are skipped afterwards: the lock is free for the next caller.
  lock.lock();
  lock.unlock();
}

// The readers' one thread runs its calls one after another, each asking for the lock only once
// the one before it is answered: the places reserved as they were handed to it let every one of
// them into the pause that follows, and a place a call never takes (refused before the lock)
// holds nobody up.
TEST(TurnLock, APauseLetsInEveryReaderWhosePlaceWasReservedBeforeIt) {
  TurnLock lock;
  Journal journal;
  lock.lock();
  const std::vector<std::uint64_t> places = {lock.reserve_reading(), lock.reserve_reading(), lock.reserve_reading()};
  std::thread writer([&] {
    lock.lock();
    journal.add('w');
    lock.unlock();
  });
  wait_for_tickets(lock, 5);
  std::thread readers([&] {
    const std::string names = "r-s";
    for (std::size_t i = 0; i < places.size(); ++i) {
      const ReservedTurn place(lock, places[i]);
      if (names[i] == '-') continue;
      lock.lock_reading();
      journal.add(names[i]);
      lock.unlock();
    }
  });
  lock.let_readers_pass();
  journal.add('|');
  lock.unlock();
  writer.join();
  readers.join();
  EXPECT_EQ(journal.order, "rs|w");
  lock.lock();
  lock.unlock();
}

}  // namespace
}  // namespace quill::app
