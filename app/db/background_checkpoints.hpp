#pragma once
// A connection's write-ahead log copied back into its file on a thread of its own, in place of
// the library's automatic checkpoint inside the commit that fills the log. A season is one
// commit of some forty megabytes of pages; copying them into the file and syncing it within
// that commit kept the season waiting for work that no read needs.
//
// A commit that leaves the log at the library's own mark or past it wakes the thread, which
// checkpoints passively on a second connection to the file: it neither waits for nor blocks the
// connection's reads and writes, and what it cannot copy yet (pages a read still stands on) the
// next wake copies. The log is folded in whole, as before, when the last connection closes.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "app/db/sqlite.hpp"

namespace quill::db {

class BackgroundCheckpoints {
 public:
  // Checkpoints for the connection `writer` on `side`, a connection that may write the same
  // file; none (the writer keeps the automatic checkpoint) when no thread can be had.
  static std::unique_ptr<BackgroundCheckpoints> start(sqlite3* writer, Connection side);
  // The writer's automatic checkpoint back, a checkpoint under way finished, the thread joined.
  ~BackgroundCheckpoints();
  BackgroundCheckpoints(const BackgroundCheckpoints&) = delete;
  BackgroundCheckpoints& operator=(const BackgroundCheckpoints&) = delete;

 private:
  BackgroundCheckpoints(sqlite3* writer, Connection side);
  static int on_commit(void* self, sqlite3* db, const char* schema, int pages);
  void run();

  sqlite3* writer_;
  Connection side_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool wanted_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace quill::db
