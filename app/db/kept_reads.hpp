#pragma once
// Results read from a save, kept while everything they were read from stands as it was read.
// Views follow one another, and some read every stored season; a result is given again only
// while the file is what it was for that result: the same connection, no commit by another
// connection, the same schema, and none of the tables the read looked at changed by the
// connection since (as its change ledger counts them). So it is exactly what a fresh read would
// give. Outside a transaction, or in a pause of one's writes (WritesPaused): the ledger then
// counts the transaction's undoing as a change of every table.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "app/db/change_ledger.hpp"
#include "app/db/read_parts.hpp"
#include "app/db/sqlite.hpp"

namespace quill::db {

// What a kept result was read on: the base and the count of changes of each table it read.
struct ReadStamp {
  ReadBase base;
  TableSet tables;
  std::vector<std::uint64_t> counts;  // by tables.ids()

  // The counts of `tables` on the connection now.
  static std::vector<std::uint64_t> counts_of(ChangeLedger& ledger, const TableSet& tables);
  bool holds(ChangeLedger& ledger, const ReadBase& now) const { return base == now && counts == counts_of(ledger, tables); }
};

// Opens a recording of the tables read on the connection, and closes it however the read ends.
class ReadRecording {
 public:
  explicit ReadRecording(ChangeLedger& ledger) : ledger_(ledger) { ledger_.begin_recording(); }
  ~ReadRecording() {
    if (open_) ledger_.end_recording();
  }
  ReadRecording(const ReadRecording&) = delete;
  ReadRecording& operator=(const ReadRecording&) = delete;
  TableSet finish() {
    open_ = false;
    return ledger_.end_recording();
  }

 private:
  ChangeLedger& ledger_;
  bool open_ = true;
};

// Every keeper of the process, listed while it lives, so that closing a save can give back at
// once all that was kept of it: otherwise a keeper lets go of a closed save's values only when
// it next keeps one.
class Keeper {
 public:
  Keeper();
  virtual ~Keeper();
  Keeper(const Keeper&) = delete;
  Keeper& operator=(const Keeper&) = delete;
  virtual void let_go() = 0;
};

// Every value of every keeper let go (a save was closed).
void let_go_of_every_kept_read();

template <class Key, class Value>
class KeptReads final : public Keeper {
 public:
  // At most `most` values are kept at once: a value kept beyond that pushes out others, the
  // smallest keys first. For results too large to keep one per key (a whole leader board is
  // megabytes), kept only for the last key or few.
  explicit KeptReads(std::size_t most = std::numeric_limits<std::size_t>::max())
      : most_(std::max<std::size_t>(most, 1)) {}

  void let_go() override {
    Values gone;
    {
      std::lock_guard lock(mutex_);
      gone.swap(values_);
    }  // freed outside the lock
  }

  // The value kept for this key while it holds, read by `read` (() -> Result<Value, E>)
  // otherwise.
  template <class Read>
  auto get(Connection& c, const Key& key, Read&& read) -> decltype(read()) {
    const std::optional<ReadBase> base = c.kept_base();
    if (!base) return read();
    ChangeLedger& ledger = c.ledger();
    {
      Values stale;
      {
        std::lock_guard lock(mutex_);
        if (const auto it = values_.find(key); it != values_.end() && it->second.stamp.holds(ledger, *base)) {
          ledger.note(it->second.stamp.tables);  // a read around this one stands on the same tables
          return it->second.value;
        }
        stale = take_stale(ledger, *base);
      }
    }  // freed before the read, which can then build its rows in the memory they held
    const std::uint64_t changes_before = ledger.changes();
    ReadRecording recording(ledger);
    auto fresh = read();
    TableSet tables = recording.finish();
    // A read that changed something itself is given but not kept.
    if (fresh && ledger.changes() == changes_before) keep(c, key, *fresh, *base, std::move(tables));
    return fresh;
  }

  // Whether the value kept for this key holds, so that get() would give it unread. What no
  // longer holds is let go here, before the read that will replace it.
  bool holds(Connection& c, const Key& key) {
    const std::optional<ReadBase> base = c.kept_base();
    if (!base) return false;
    Values stale;
    std::lock_guard lock(mutex_);
    const auto it = values_.find(key);
    if (it != values_.end() && it->second.stamp.holds(c.ledger(), *base)) return true;
    stale = take_stale(c.ledger(), *base);
    return false;
  }

  // Keeps a value read from `tables` of the file as it stood at `base`, which nothing has
  // changed since (the reads of db::read_together, whose parts ran on other connections).
  void keep(Connection& c, const Key& key, Value value, const ReadBase& base, TableSet tables) {
    ChangeLedger& ledger = c.ledger();
    if (c.in_transaction()) ledger.kept_inside_transaction();
    ReadStamp stamp{base, std::move(tables), {}};
    stamp.counts = ReadStamp::counts_of(ledger, stamp.tables);
    std::lock_guard lock(mutex_);
    // what no longer holds goes, so that a closed save's results are not held on to
    std::erase_if(values_, [&](const auto& entry) { return !entry.second.stamp.holds(ledger, base); });
    values_.erase(key);
    while (values_.size() >= most_) values_.erase(values_.begin());
    values_.emplace(key, Entry{std::move(value), std::move(stamp)});
  }

 private:
  struct Entry {
    Value value;
    ReadStamp stamp;
  };
  using Values = std::map<Key, Entry>;

  // The values that no longer hold, taken out to be freed by the caller (outside the lock).
  // A first read after a write would otherwise build its rows beside the megabytes of the
  // result it replaces, in memory the process must fault in afresh, and free the old only
  // when it keeps the new.
  Values take_stale(ChangeLedger& ledger, const ReadBase& base) {
    Values stale;
    for (auto it = values_.begin(); it != values_.end();) {
      const auto next = std::next(it);
      if (!it->second.stamp.holds(ledger, base)) stale.insert(values_.extract(it));
      it = next;
    }
    return stale;
  }

  std::size_t most_;
  std::mutex mutex_;
  Values values_;
};

// A kept read by ranges of ids, to run beside others (read_together): the ranges planned on the
// connection, a part read for each, the value made of the parts in range order and kept under
// the key. It reads nothing while the value kept holds.
template <class Key, class Value, class Part>
class KeptRangesRead final : public PartsRead {
 public:
  using Plan = std::function<DbResult<std::vector<IdRange>>(Connection&)>;
  using ReadPart = std::function<DbResult<Part>(Connection&, const IdRange&)>;
  using Make = std::function<Value(std::vector<Part>)>;
  KeptRangesRead(KeptReads<Key, Value>& kept, Key key, Plan plan, ReadPart read_part, Make make)
      : kept_(kept), key_(std::move(key)), plan_(std::move(plan)), read_part_(std::move(read_part)), make_(std::move(make)) {}

  DbResult<std::size_t> plan(Connection& c) override {
    if (kept_.holds(c, key_)) return 0;
    c_ = &c;
    QUILL_TRY(ranges_, plan_(c));
    parts_.assign(ranges_.size(), Part{});
    return ranges_.size();
  }
  DbResult<void> part(Connection& on, std::size_t i) override {
    QUILL_TRY(parts_[i], read_part_(on, ranges_[i]));
    return {};
  }
  void finish(const ReadBase& base, TableSet tables) override {
    kept_.keep(*c_, key_, make_(std::move(parts_)), base, std::move(tables));
  }

 private:
  KeptReads<Key, Value>& kept_;
  Key key_;
  Plan plan_;
  ReadPart read_part_;
  Make make_;
  Connection* c_ = nullptr;
  std::vector<IdRange> ranges_;
  std::vector<Part> parts_;
};

inline std::vector<std::uint64_t> ReadStamp::counts_of(ChangeLedger& ledger, const TableSet& tables) {
  std::vector<std::uint64_t> out;
  out.reserve(tables.ids().size());
  for (const TableId t : tables.ids()) out.push_back(ledger.changes_of(t));
  return out;
}

}  // namespace quill::db
