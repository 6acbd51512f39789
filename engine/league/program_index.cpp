/*
 * Maps program ids to dense positions in ascending id order, so callers can keep per-program
 * figures in plain vectors. Closely spaced ids get a direct table, others a sorted list; a lookup
 * tells them apart by whether the table is empty.
 */
#include "engine/league/program_index.hpp"

#include <algorithm>

namespace quill {

namespace {

// A table up to this many slots per listed id (and at least a small fixed size) beats sorting.
constexpr std::uint64_t kDenseFactor = 8;
constexpr std::uint64_t kDenseFloor = 4096;

}  // namespace

std::size_t ProgramIndex::find(std::int64_t id) const {
  if (!table.empty()) {
    // An id below base wraps round to a huge unsigned value, so the single bound check rejects ids
    // on both sides.
    const std::uint64_t at = static_cast<std::uint64_t>(id) - static_cast<std::uint64_t>(base);
    return at < table.size() ? table[at] : kMissing;
  }
  const auto it = std::lower_bound(ids.begin(), ids.end(), id);
  return (it != ids.end() && *it == id) ? static_cast<std::size_t>(it - ids.begin()) : kMissing;
}

ProgramIndex make_program_index(std::span<const std::int64_t> list) {
  ProgramIndex ix;
  if (list.empty()) return ix;
  const auto [lo, hi] = std::minmax_element(list.begin(), list.end());
  const std::uint64_t span = static_cast<std::uint64_t>(*hi) - static_cast<std::uint64_t>(*lo);
  // Ten ids may span just under 4096, a thousand just under 8000.
  if (span < std::max<std::uint64_t>(kDenseFloor, kDenseFactor * list.size())) {
    ix.base = *lo;
    ix.table.assign(static_cast<std::size_t>(span) + 1, ProgramIndex::kMissing);
    // The 0 only marks an id as present; the next loop replaces it with the id's position, and
    // duplicates simply mark the same slot again.
    for (std::int64_t id : list) ix.table[static_cast<std::uint64_t>(id) - static_cast<std::uint64_t>(*lo)] = 0;
    for (std::size_t at = 0; at < ix.table.size(); ++at) {
      if (ix.table[at] == ProgramIndex::kMissing) continue;
      ix.table[at] = ix.ids.size();
      ix.ids.push_back(static_cast<std::int64_t>(static_cast<std::uint64_t>(*lo) + at));
    }
    return ix;
  }
  ix.ids.assign(list.begin(), list.end());
  std::sort(ix.ids.begin(), ix.ids.end());
  ix.ids.erase(std::unique(ix.ids.begin(), ix.ids.end()), ix.ids.end());
  return ix;
}

}  // namespace quill
