// Reading a name list: "name,count" rows, blank lines skipped, the count being everything after
// the first comma.
#include <string_view>

#include "common/panic.hpp"
#include "engine/world/cumulative.hpp"
#include "engine/world/row_text.hpp"
#include "engine/world/tables.hpp"

namespace quill {

// The names are views into text, so text must outlive the result. A blank line adds to neither
// list, which keeps names and running sums at the same index. A list without rows panics in
// build_cumulative, as its total is zero.
WeightedNames parse_name_list(std::string_view text) {
  WeightedNames out;
  std::vector<double> counts;
  const auto lines = count_line_feeds(text);
  out.names.reserve(lines);
  counts.reserve(lines);
  std::size_t pos = 0;
  // The last line needs no line feed: pos then moves to size + 1 and the loop ends. After a
  // closing feed one empty line remains, which is skipped.
  while (pos <= text.size()) {
    const std::size_t lf = text.find('\n', pos);
    const std::size_t end = lf == std::string_view::npos ? text.size() : lf;
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    if (trim(line).empty()) continue;
    line = trim_end(line);
    const std::size_t comma = line.find(',');
    if (comma == std::string_view::npos) panic("bad name row");
    const auto count = read_decimal(line.substr(comma + 1));
    if (!count) panic("bad name count");
    out.names.push_back(line.substr(0, comma));
    counts.push_back(*count);
  }
  out.last_positive = build_cumulative(counts.size(), [&](std::size_t i) { return counts[i]; }, out.cumulative);
  return out;
}

}  // namespace quill
