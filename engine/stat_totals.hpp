#pragma once
// The summed statistics of a player season or of box lines, as the save's 21 stat columns
// hold them (g, gs, sec, fgm, fga, tpm, tpa, ftm, fta, orb, drb, ast, stl, blk, tov, pf, pts,
// pm, dfga, dfgm, dsaved). A NULL or negative count reads as 0; pm keeps its sign; dsaved is
// stored in thousandths of a point and held here in points.
#include <cstdint>

namespace quill {

struct StatTotals {
  std::uint32_t g = 0;
  std::uint32_t gs = 0;
  double sec = 0.0;
  std::uint32_t fgm = 0;
  std::uint32_t fga = 0;
  std::uint32_t tpm = 0;
  std::uint32_t tpa = 0;
  std::uint32_t ftm = 0;
  std::uint32_t fta = 0;
  std::uint32_t orb = 0;
  std::uint32_t drb = 0;
  std::uint32_t ast = 0;
  std::uint32_t stl = 0;
  std::uint32_t blk = 0;
  std::uint32_t tov = 0;
  std::uint32_t pf = 0;
  std::uint32_t pts = 0;
  std::int64_t pm = 0;
  std::uint32_t dfga = 0;
  std::uint32_t dfgm = 0;
  double dsaved = 0.0;
};

}  // namespace quill
