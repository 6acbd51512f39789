#pragma once
// Results read from a save, kept while the file stands as it was read. Views follow one
// another with nothing written between them and some read every stored season; a result is
// given again only for the same state of the file (see DataState), so it is exactly what a
// fresh read would give. Outside a transaction only: its writes could still be undone.
#include <map>
#include <mutex>
#include <optional>

#include "app/db/sqlite.hpp"

namespace quill::db {

template <class Key, class Value>
class KeptReads {
 public:
  // The value kept for this state and key, read by `read` (() -> Result<Value, E>) otherwise.
  template <class Read>
  auto get(Connection& c, const Key& key, Read&& read) -> decltype(read()) {
    const std::optional<DataState> state = c.data_state();
    if (state) {
      std::lock_guard lock(mutex_);
      if (state_ == *state) {
        if (const auto it = values_.find(key); it != values_.end()) return it->second;
      }
    }
    auto fresh = read();
    if (fresh && state) {
      std::lock_guard lock(mutex_);
      if (!(state_ == *state)) {
        state_ = *state;
        values_.clear();
      }
      values_.insert_or_assign(key, *fresh);
    }
    return fresh;
  }

 private:
  std::mutex mutex_;
  DataState state_;  // connection 0: nothing kept yet
  std::map<Key, Value> values_;
};

}  // namespace quill::db
