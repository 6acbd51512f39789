#include "app/db/read_parts.hpp"

#include <algorithm>

#include "app/db/change_ledger.hpp"
#include "app/db/kept_reads.hpp"
#include "common/worker_pool.hpp"

namespace quill::db {

namespace {

// More parts than this gain little: the passes are short, and each part's connection keeps a
// page cache of its own.
constexpr std::size_t kMostParts = 8;

// The threads of reads in parts, apart from the season's batches so that a read never waits on
// a game being played.
WorkerPool& read_pool() {
  static WorkerPool pool(std::min(kMostParts, WorkerPool::usable_threads()));
  return pool;
}

DbResult<void> one_after_another(Connection& c, std::size_t parts,
                                 const std::function<DbResult<void>(Connection&, std::size_t)>& part) {
  for (std::size_t i = 0; i < parts; ++i) {
    if (auto r = part(c, i); !r) return r;
  }
  return {};
}

// A part on a reader, in one read transaction so that all its statements read one state.
DbResult<void> on_reader(Connection& reader, std::size_t i,
                         const std::function<DbResult<void>(Connection&, std::size_t)>& part) {
  QUILL_TRY(Transaction tx, Transaction::begin(reader));
  if (auto r = part(reader, i); !r) return r;
  return tx.commit();
}

}  // namespace

std::size_t read_part_count() { return read_pool().threads(); }

std::vector<IdRange> id_ranges(std::int64_t first, std::int64_t last, std::int64_t least) {
  if (last < first) return {};
  const std::int64_t span = last - first + 1;
  const auto parts = std::clamp<std::int64_t>(span / std::max<std::int64_t>(least, 1), 1,
                                              static_cast<std::int64_t>(read_part_count()));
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
  const std::vector<Connection*> readers = c.readers(parts - 1);
  if (readers.size() != parts - 1) return one_after_another(c, parts, part);

  // 1. the first part on the connection itself, the others on its readers, each naming the
  // tables it read
  std::vector<std::optional<DbError>> failed(parts);
  std::vector<TableSet> tables(parts);
  read_pool().run(parts, [&](std::size_t i) {
    Connection& on = i == 0 ? c : *readers[i - 1];
    ReadRecording recording(on.ledger());
    auto r = i == 0 ? part(c, 0) : on_reader(on, i, part);
    tables[i] = recording.finish();
    if (!r) failed[i] = std::move(r).error();
  });
  for (const TableSet& t : tables) c.ledger().note(t);
  // 2. a commit by another connection meanwhile may have given the parts different files: all of
  // them again on the connection, which reads one
  if (c.read_base() != before) return one_after_another(c, parts, part);
  for (std::optional<DbError>& e : failed) {
    if (e) return unexpected(std::move(*e));
  }
  return {};
}

}  // namespace quill::db
