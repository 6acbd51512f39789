#pragma once
// The summed statistics of a player season or of box lines, as the save's 21 stat columns
// hold them (g, gs, sec, fgm, fga, tpm, tpa, ftm, fta, orb, drb, ast, stl, blk, tov, pf, pts,
// pm, dfga, dfgm, dsaved). A NULL or negative count reads as 0; pm keeps its sign; dsaved is
// stored in thousandths of a point and held here in points.
#include <cstdint>

#include "engine/records/box_counts.hpp"

namespace quill {

// The counts from fgm to dfgm, then the figures of their own form.
struct StatTotals : BoxCounts {
  std::uint32_t g = 0;
  std::uint32_t gs = 0;
  double sec = 0.0;
  std::int64_t pm = 0;
  double dsaved = 0.0;
};

}  // namespace quill
