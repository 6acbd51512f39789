#pragma once
// The recruiting orders sort short lists by insertion and longer ones by a general sort. Every
// order they use is total, so both give the same result.
#include <algorithm>
#include <cstddef>
#include <span>
#include <utility>

namespace quill {

inline constexpr std::size_t kInsertionSortLimit = 20;

template <class T, class Before>
void small_sort(std::span<T> items, Before before) {
  if (items.size() > kInsertionSortLimit) {
    std::sort(items.begin(), items.end(), before);
    return;
  }
  for (std::size_t i = 1; i < items.size(); ++i) {
    for (std::size_t j = i; j > 0 && before(items[j], items[j - 1]); --j) std::swap(items[j], items[j - 1]);
  }
}

}  // namespace quill
