#include "app/db/read_parts.hpp"

#include <algorithm>
#include <atomic>

#include "app/db/change_ledger.hpp"
#include "app/db/kept_reads.hpp"
#include "common/worker_pool.hpp"

namespace quill::db {

namespace {

// More threads than this gain little: the passes are short, and each thread's connection keeps
// a page cache of its own.
constexpr std::size_t kMostThreads = 8;

// The threads of reads in parts, apart from the season's batches so that a read never waits on
// a game being played.
WorkerPool& read_pool() {
  static WorkerPool pool(std::min(kMostThreads, WorkerPool::usable_threads()));
  return pool;
}

DbResult<void> one_after_another(Connection& c, std::size_t parts,
                                 const std::function<DbResult<void>(Connection&, std::size_t)>& part) {
  for (std::size_t i = 0; i < parts; ++i) {
    if (auto r = part(c, i); !r) return r;
  }
  return {};
}

// Parts a read is cut into for each thread that runs them: the threads take the parts in
// turn, so that one slowed by the machine's other work, or reading through a cold page cache,
// takes fewer of them instead of holding up the rest.
constexpr std::size_t kPartsPerThread = 2;

}  // namespace

std::size_t read_part_count() { return read_pool().threads(); }

std::vector<IdRange> id_ranges(std::int64_t first, std::int64_t last, std::int64_t least) {
  if (last < first) return {};
  const std::int64_t span = last - first + 1;
  const std::size_t most = read_part_count() > 1 ? read_part_count() * kPartsPerThread : 1;
  const auto parts = std::clamp<std::int64_t>(span / std::max<std::int64_t>(least, 1), 1,
                                              static_cast<std::int64_t>(most));
  std::vector<IdRange> out;
  out.reserve(static_cast<std::size_t>(parts));
  for (std::int64_t i = 0; i < parts; ++i)
    out.push_back(IdRange{first + span * i / parts, first + span * (i + 1) / parts - 1});
  return out;
}

DbResult<void> run_read_parts(Connection& c, std::size_t parts,
                              const std::function<DbResult<void>(Connection&, std::size_t)>& part) {
  if (parts <= 1 || read_part_count() <= 1) return one_after_another(c, parts, part);
  const std::optional<ReadBase> before = c.read_base();
  if (!before) return one_after_another(c, parts, part);
  const std::size_t threads = std::min(parts, read_part_count());
  const std::vector<Connection*> readers = c.readers(threads - 1);
  if (readers.size() != threads - 1) return one_after_another(c, parts, part);

  // 1. each thread takes the next part not yet taken, on a connection of its own: the first on
  // the connection itself, the others on its readers, each in one read transaction so that all
  // its parts read one state; each names the tables it read
  std::atomic<std::size_t> next{0};
  std::vector<std::optional<DbError>> failed(parts);         // by part
  std::vector<std::optional<DbError>> unread(threads);       // a reader's transaction, by thread
  std::vector<TableSet> tables(threads);
  read_pool().run(threads, [&](std::size_t t) {
    Connection& on = t == 0 ? c : *readers[t - 1];
    ReadRecording recording(on.ledger());
    std::optional<Transaction> tx;
    if (t != 0) {
      auto begun = Transaction::begin(on);
      if (!begun) {
        unread[t] = std::move(begun).error();
        tables[t] = recording.finish();
        return;
      }
      tx.emplace(std::move(*begun));
    }
    for (std::size_t i; (i = next.fetch_add(1)) < parts;) {
      if (auto r = part(on, i); !r) failed[i] = std::move(r).error();
    }
    if (tx) {
      if (auto r = tx->commit(); !r) unread[t] = std::move(r).error();
    }
    tables[t] = recording.finish();
  });
  for (const TableSet& t : tables) c.ledger().note(t);
  // 2. a commit by another connection meanwhile may have given the parts different files: all of
  // them again on the connection, which reads one
  if (c.read_base() != before) return one_after_another(c, parts, part);
  for (std::optional<DbError>& e : failed) {
    if (e) return unexpected(std::move(*e));
  }
  for (std::optional<DbError>& e : unread) {
    if (e) return unexpected(std::move(*e));
  }
  return {};
}

DbResult<void> read_together(Connection& c, std::span<PartsRead* const> reads) {
  const std::optional<ReadBase> base = c.read_base();
  if (!base || read_part_count() <= 1) return {};
  ChangeLedger& ledger = c.ledger();
  const std::uint64_t changes_before = ledger.changes();
  // 1. each read planned on the connection, the tables of its plan its own
  struct Planned {
    PartsRead* read;
    std::size_t parts;
    TableSet tables;
  };
  std::vector<Planned> planned;
  for (PartsRead* read : reads) {
    ReadRecording recording(ledger);
    auto parts = read->plan(c);
    TableSet tables = recording.finish();
    if (!parts) return unexpected(std::move(parts).error());
    if (*parts > 0) planned.push_back(Planned{read, *parts, std::move(tables)});
  }
  if (planned.empty()) return {};
  // 2. the parts of all of them in one run, each part's tables its read's
  struct Part {
    std::size_t read, i;
  };
  std::vector<Part> parts;
  for (std::size_t r = 0; r < planned.size(); ++r) {
    for (std::size_t i = 0; i < planned[r].parts; ++i) parts.push_back(Part{r, i});
  }
  std::vector<TableSet> part_tables(parts.size());
  auto read = run_read_parts(c, parts.size(), [&](Connection& on, std::size_t k) -> DbResult<void> {
    ReadRecording recording(on.ledger());
    auto done = planned[parts[k].read].read->part(on, parts[k].i);
    part_tables[k] = recording.finish();
    return done;
  });
  if (!read) return read;
  // 3. finished only on the file they all read
  if (c.read_base() != base || ledger.changes() != changes_before) return {};
  for (std::size_t k = 0; k < parts.size(); ++k) planned[parts[k].read].tables.add(part_tables[k]);
  for (Planned& p : planned) p.read->finish(*base, std::move(p.tables));
  return {};
}

}  // namespace quill::db
