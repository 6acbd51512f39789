/*
 * Checks that make_program_index turns a list of ids with repeats into ascending unique ids, and
 * that find maps each id back to its position there.
 */
#include "engine/league/program_index.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace quill {
namespace {

// Dense ids take the table, sparse ones the sorted list; both give ascending indexes.
TEST(ProgramIndex, DenseAndSparseIds) {
  struct Case {
    const char* what;
    std::vector<std::int64_t> list;
    std::vector<std::int64_t> want;
    bool dense;
  } cases[] = {
      {"dense with repeats", {5, 3, 9, 3, 5}, {3, 5, 9}, true},
      {"negative ids", {-2, 4, -7}, {-7, -2, 4}, true},
      {"sparse", {1000000000000, 2, -1000000000000}, {-1000000000000, 2, 1000000000000}, false},
      {"extremes", {INT64_MAX, INT64_MIN, 0}, {INT64_MIN, 0, INT64_MAX}, false},
      {"empty", {}, {}, false},
  };
  for (const auto& c : cases) {
    const auto ix = make_program_index(c.list);
    EXPECT_EQ(ix.ids, c.want) << c.what;
    // An empty list builds no table, so it counts as not dense.
    EXPECT_EQ(!ix.table.empty(), c.dense) << c.what;
    for (std::size_t i = 0; i < c.want.size(); ++i) EXPECT_EQ(ix.find(c.want[i]), i) << c.what;
    // None of these ids is in a list above. With -7, -2, 4 the probes -3 and 1 fall in gaps inside
    // the range, while the last two sit right beside the int64 limits.
    for (std::int64_t absent : {std::int64_t{1}, std::int64_t{-3}, std::int64_t{INT64_MAX - 1}, std::int64_t{INT64_MIN + 1}})
      EXPECT_EQ(ix.find(absent), ProgramIndex::kMissing) << c.what << " " << absent;
  }
}

}  // namespace
}  // namespace quill
