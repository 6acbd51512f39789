#pragma once
// A read of many rows split into parts that run at the same time, each on a connection of its
// own to the same file, when the connection is outside a transaction (its own changes then are
// all committed, so every connection of the file reads the same rows). The library reads a row
// column by column at a cost no query shape removes, and one pass over a season's box lines is
// more than a screen may wait for; the machine's other cores share it.
//
// Every part reads what one read on the connection would: the extra connections read only,
// and when another connection commits while the parts run, the parts run again one after the
// other on the connection itself. Inside a transaction, on a file in memory, on a machine of
// one core, or where the extra connections cannot be opened, the parts run one after the other
// on the connection. The tables the parts read are named to the connection's reads in progress.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "app/db/change_ledger.hpp"
#include "app/db/sqlite.hpp"

namespace quill::db {

// How many parts a read should be cut into here: the cores the parts may use.
std::size_t read_part_count();

// The ids [first, last] cut into runs of consecutive ids, a few for each core the parts may use
// (one run on a machine of one core), each of `least` ids or more (one run when there are
// fewer): the parts of a read by ranges of a key.
struct IdRange {
  std::int64_t first = 0;
  std::int64_t last = 0;
};
std::vector<IdRange> id_ranges(std::int64_t first, std::int64_t last, std::int64_t least);

// Runs part(connection, i) once for each i in [0, parts) as above, the cores taking the parts
// in turn; a failed part fails the read with the error of the first part that failed.
DbResult<void> run_read_parts(Connection& c, std::size_t parts,
                              const std::function<DbResult<void>(Connection&, std::size_t)>& part);

// A read in parts that can run beside others (read_together): planned on the connection, its
// parts read with the other reads' parts, then finished, as the read alone would run.
class PartsRead {
 public:
  virtual ~PartsRead() = default;
  // The parts to read (none when there is nothing to read, its value kept already), planned
  // on the connection.
  virtual DbResult<std::size_t> plan(Connection& c) = 0;
  // Part i, on a connection to the same file; a part read again replaces what it gave.
  virtual DbResult<void> part(Connection& on, std::size_t i) = 0;
  // Every part read, from the file as it stood at `base`, the plan and the parts having read
  // `tables`.
  virtual void finish(const ReadBase& base, TableSet tables) = 0;
};

// The reads run at once, the cores taking the parts of all of them in turn, so that one read's
// last parts run beside the next one's first: for a view that needs several large reads that
// no longer hold, ahead of asking for each (which then finds it kept). Outside a transaction,
// with the cores to share only, and finishing none when anything failed or the file changed
// meanwhile: each read is then made when asked for, as without this.
DbResult<void> read_together(Connection& c, std::span<PartsRead* const> reads);

// The parts' values in part order.
template <class T, class Part>
DbResult<std::vector<T>> read_in_parts(Connection& c, std::size_t parts, Part&& part) {
  std::vector<std::optional<T>> slots(parts);
  const auto read_part = [&](Connection& on, std::size_t i) -> DbResult<void> {
    QUILL_TRY(T value, part(on, i));
    slots[i] = std::move(value);
    return {};
  };
  QUILL_TRY(run_read_parts(c, parts, read_part));
  std::vector<T> out;
  out.reserve(parts);
  for (std::optional<T>& v : slots) out.push_back(std::move(*v));
  return out;
}

}  // namespace quill::db
