#pragma once
// Dense indexes 0..n-1 for the distinct program ids of a computation, in ascending id order,
// so that the rating loops work on plain arrays. Ids usually run over a small range; then a
// look-up is one table read, otherwise a binary search.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace quill {

struct ProgramIndex {
  static constexpr std::size_t kMissing = static_cast<std::size_t>(-1);

  std::vector<std::int64_t> ids;  // ascending, distinct
  std::int64_t base = 0;
  std::vector<std::size_t> table;  // id - base -> index or kMissing; empty when ids are sparse

  // The index of `id`, or kMissing.
  std::size_t find(std::int64_t id) const;
};

ProgramIndex make_program_index(std::span<const std::int64_t> ids);

}  // namespace quill
