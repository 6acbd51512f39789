#pragma once
// The counting statistics of a box score, held alike by one game's line (BoxLine) and by
// summed totals (StatTotals): the sixteen counts of the column table (box_stats.hpp), each
// never below 0.
#include <cstdint>

namespace quill {

struct BoxCounts {
  std::uint32_t fgm = 0, fga = 0;
  std::uint32_t tpm = 0, tpa = 0;
  std::uint32_t ftm = 0, fta = 0;
  std::uint32_t orb = 0, drb = 0;
  std::uint32_t ast = 0;
  std::uint32_t stl = 0;
  std::uint32_t blk = 0;
  std::uint32_t tov = 0;
  std::uint32_t pf = 0;
  std::uint32_t pts = 0;
  std::uint32_t dfga = 0, dfgm = 0;  // the shots he guarded, and those made
  friend bool operator==(const BoxCounts&, const BoxCounts&) = default;
};

}  // namespace quill
