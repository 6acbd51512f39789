/*
 * Passes reads on to the inner reader and keeps a count for each open array, so that a refusal of
 * extra values can tell how many were taken and how many there are.
 */
#include "engine/records/content_reader.hpp"

#include <fmt/format.h>

namespace quill::records {

bool ContentReader::begin_array(std::string_view expected) {
  if (!inner_.begin_array(expected)) return false;
  announced_.push_back(0);
  return true;
}

bool ContentReader::next_element(bool& more) {
  if (!inner_.next_element(more)) return false;
  if (announced_.empty()) return true;
  // The count goes when its array ends, which leaves the enclosing array's count at the back.
  if (more) ++announced_.back();
  else announced_.pop_back();
  return true;
}

bool ContentReader::fail_extra_elements() {
  if (announced_.empty()) return inner_.fail_extra_elements();
  // The extra element was announced but not read: count it and everything after it.
  const std::size_t read = announced_.back() - 1;
  // With three values where two are taken, the count is 3 on entry: read is 2 and found stays 3.
  std::size_t found = announced_.back();
  if (!inner_.skip_value()) return false;
  for (bool more = true;;) {
    if (!inner_.next_element(more)) return false;
    if (!more) break;
    ++found;
    if (!inner_.skip_value()) return false;
  }
  announced_.pop_back();
  return inner_.fail(fmt::format("invalid length {}, expected {} element{} in sequence", found, read,
                                 read == 1 ? "" : "s"));
}

}  // namespace quill::records
