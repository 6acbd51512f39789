#pragma once
// A kept read made ahead of being asked for, on a thread and a read-only connection of its own,
// while the commands go on on the save's connection. What it read stands for a read on that
// connection only if, when asked for, the connection is still at the file the read began on:
// the same base (no commit by another connection, the same schema), no change of its own since
// and outside a transaction, so the file then is the very one the read saw. Otherwise it is
// dropped and the read made as it would be without it. It is made once: a caller that asks
// while it runs waits for it.
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "app/db/change_ledger.hpp"
#include "app/db/kept_reads.hpp"
#include "app/db/sqlite.hpp"

namespace quill::db {

class ReadAhead {
 public:
  // What a read ahead keeps for the connection, on the base it started from and the tables it read.
  using Keep = std::function<void(Connection& c, const ReadBase& base, TableSet tables)>;
  // The read on the connection of its own, inside one read transaction: what to keep, or none.
  using Read = std::function<std::optional<Keep>(Connection& reader)>;

  ReadAhead();
  ReadAhead(ReadAhead&& o) noexcept;
  ReadAhead& operator=(ReadAhead&& o) noexcept;
  ReadAhead(const ReadAhead&) = delete;
  ReadAhead& operator=(const ReadAhead&) = delete;
  // Stops a read still running (interrupted where the library can) and waits for its thread.
  ~ReadAhead();

  // Starts `read` at the file as `c` has it now; nothing starts inside a transaction, for a
  // connection onto no file, or when no thread or connection can be had.
  static ReadAhead start(Connection& c, Read read);

  // Waits for the read, then keeps what it gave for `c` where the file is still as it was; once.
  void settle(Connection& c);

  bool started() const { return state_ != nullptr; }

 private:
  struct State;
  static void read_on_its_own(State& s, const std::function<DbResult<Connection>()>& open, const Read& read);
  void stop();
  std::unique_ptr<State> state_;
};

// A read ahead of `kept`'s value for `key`: `read` (Connection&) -> Result<Value, E> runs on the
// connection of its own, and its value is kept on the save's connection as kept.get() would keep it.
template <class Key, class Value, class F>
ReadAhead read_ahead(Connection& c, KeptReads<Key, Value>& kept, Key key, F read) {
  return ReadAhead::start(c, [&kept, key = std::move(key), read = std::move(read)](
                                 Connection& on) -> std::optional<ReadAhead::Keep> {
    auto value = read(on);
    if (!value) return std::nullopt;
    auto held = std::make_shared<Value>(std::move(*value));
    return ReadAhead::Keep([&kept, key, held](Connection& on_save, const ReadBase& base, TableSet tables) {
      kept.keep(on_save, key, std::move(*held), base, std::move(tables));
    });
  });
}

}  // namespace quill::db
