#include "app/db/read_ahead.hpp"

#include <sqlite3.h>

#include <chrono>
#include <mutex>
#include <system_error>
#include <thread>

namespace quill::db {

struct ReadAhead::State {
  ReadBase base;              // the connection's, as the read started
  std::uint64_t changes = 0;  // and its count of changes then
  std::mutex mutex;           // over `reader`, `stopping` and `ended`
  sqlite3* reader = nullptr;  // the connection of its own while the read runs
  bool stopping = false;
  bool ended = false;         // the read's thread has nothing more to do
  std::optional<Keep> keep;  // what the read gave, once it ended well
  TableSet tables;
  std::thread thread;
};

ReadAhead::ReadAhead() = default;

ReadAhead::ReadAhead(ReadAhead&& o) noexcept : state_(std::move(o.state_)) {}

ReadAhead& ReadAhead::operator=(ReadAhead&& o) noexcept {
  if (this != &o) {
    stop();
    state_ = std::move(o.state_);
  }
  return *this;
}

ReadAhead::~ReadAhead() { stop(); }

void ReadAhead::stop() {
  if (!state_) return;
  // A statement that starts just after an interrupt is not stopped by it: interrupted again
  // until the read has ended.
  for (;;) {
    {
      std::lock_guard lock(state_->mutex);
      state_->stopping = true;
      if (state_->ended) break;
      if (state_->reader != nullptr) sqlite3_interrupt(state_->reader);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  state_->thread.join();
  state_.reset();
}

ReadAhead ReadAhead::start(Connection& c, Read read) {
  const std::optional<ReadBase> base = c.read_base();
  auto open = c.reader_opener();
  if (!base || !open) return {};
  ReadAhead out;
  out.state_ = std::make_unique<State>();
  State& s = *out.state_;
  s.base = *base;
  s.changes = c.ledger().changes();
  try {
    s.thread = std::thread([&s, open = std::move(open), read = std::move(read)] { read_on_its_own(s, open, read); });
  } catch (const std::system_error&) {
    out.state_.reset();  // no thread to be had: the read is made when asked for
  }
  return out;
}

void ReadAhead::settle(Connection& c) {
  if (!state_) return;
  // Outside a transaction the base and the count say whether the file is still the one the
  // read saw: another connection's commit moves the one, the connection's own the other.
  const auto moved_on = [&c](const State& s) {
    return c.in_transaction() || c.read_base() != s.base || c.ledger().changes() != s.changes;
  };
  // What the read gives for a file that has moved on is dropped, so a read still running then
  // is stopped rather than waited for: the first command of a long history (the season's close
  // right after the open) would otherwise wait on a read it then throws away.
  if (moved_on(*state_)) return stop();
  const std::unique_ptr<State> s = std::move(state_);
  s->thread.join();
  if (!s->keep || moved_on(*s)) return;
  (*s->keep)(c, s->base, std::move(s->tables));
}

void ReadAhead::read_on_its_own(State& s, const std::function<DbResult<Connection>()>& open, const Read& read) {
  std::optional<Connection> reader;  // outlives the handle given out for interrupting it
  struct Ended {
    State& state;
    ~Ended() {
      std::lock_guard lock(state.mutex);
      state.reader = nullptr;
      state.ended = true;
    }
  } ended{s};
  try {
    auto opened = open();
    if (!opened) return;
    reader.emplace(std::move(*opened));
    {
      std::lock_guard lock(s.mutex);
      if (s.stopping) return;
      s.reader = reader->raw();
    }
    // One read transaction, so that every statement of the read sees one state of the file;
    // inside it the reader keeps nothing of its own either.
    ReadRecording recording(reader->ledger());
    auto tx = Transaction::begin(*reader);
    if (tx) {
      std::optional<Keep> keep = read(*reader);
      TableSet tables = recording.finish();
      if (keep && tx->commit()) {
        s.keep = std::move(keep);
        s.tables = std::move(tables);
      }
    }
  } catch (...) {
    s.keep.reset();  // a read that failed so is made when asked for
  }
}

}  // namespace quill::db
