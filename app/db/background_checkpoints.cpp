#include "app/db/background_checkpoints.hpp"

#include <sqlite3.h>

#include <system_error>
#include <utility>

namespace quill::db {

namespace {
// The library's own mark for its automatic checkpoint, in pages of the log.
constexpr int kCheckpointPages = 1000;
}  // namespace

BackgroundCheckpoints::BackgroundCheckpoints(sqlite3* writer, Connection side)
    : writer_(writer), side_(std::move(side)) {}

std::unique_ptr<BackgroundCheckpoints> BackgroundCheckpoints::start(sqlite3* writer, Connection side) {
  std::unique_ptr<BackgroundCheckpoints> out(new BackgroundCheckpoints(writer, std::move(side)));
  try {
    out->thread_ = std::thread([self = out.get()] { self->run(); });
  } catch (const std::system_error&) {
    return nullptr;
  }
  // From here the writer's commits wake the thread instead of checkpointing themselves.
  sqlite3_wal_hook(writer, &BackgroundCheckpoints::on_commit, out.get());
  return out;
}

BackgroundCheckpoints::~BackgroundCheckpoints() {
  sqlite3_wal_autocheckpoint(writer_, kCheckpointPages);
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
}

// Called on the writer's thread after each commit, holding none of the file's locks.
int BackgroundCheckpoints::on_commit(void* self, sqlite3*, const char*, int pages) {
  if (pages < kCheckpointPages) return SQLITE_OK;
  auto* me = static_cast<BackgroundCheckpoints*>(self);
  {
    std::lock_guard lock(me->mutex_);
    me->wanted_ = true;
  }
  me->wake_.notify_one();
  return SQLITE_OK;
}

void BackgroundCheckpoints::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return wanted_ || stopping_; });
    if (stopping_) return;
    wanted_ = false;
    lock.unlock();
    // A failed or partial checkpoint leaves the log as it is: the next wake tries again, and
    // the last connection to close folds in what is left.
    (void)sqlite3_wal_checkpoint_v2(side_.raw(), "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    lock.lock();
  }
}

}  // namespace quill::db
