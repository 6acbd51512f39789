#pragma once
// The preseason poll's order: each program's four unit figures blended into one power, a
// prestige term that only orders the poll, and the stored figures in tenths.
#include <cstdint>
#include <map>
#include <vector>

#include "engine/lineup.hpp"

namespace quill {

// Program id -> prestige.
using PrestigeLookup = std::map<std::int64_t, std::int64_t>;

struct PreseasonRecord {
  UnitProfile units;
  std::int64_t program_id = 0;
  double blend = 0.0;  // the units' weighted mean (unit_power)
  double power = 0.0;  // blend + (prestige - 50) x 0.04; orders the poll, never stored
  friend bool operator==(const PreseasonRecord&, const PreseasonRecord&) = default;
};

// One row of the stored poll: rank 1 is the best; the figures in tenths of a rating point.
struct PreseasonRow {
  std::int64_t program_id = 0;
  std::int64_t rank = 0;
  std::int64_t power = 0;  // the blend, without the prestige term
  std::int64_t offense = 0;
  std::int64_t defense = 0;
  std::int64_t rebounding = 0;
  std::int64_t bench = 0;
  friend bool operator==(const PreseasonRow&, const PreseasonRow&) = default;
};

// A program missing from the lookup gets no prestige term.
PreseasonRecord preseason_power(std::int64_t program_id, const UnitProfile& units, const PrestigeLookup& prestige);
// One record per program of `units`, in ascending program id.
std::vector<PreseasonRecord> collect_preseason_powers(const std::map<std::int64_t, UnitProfile>& units,
                                                      const PrestigeLookup& prestige);
// Highest power first in the total order of reals, equal powers by lower id; ranked from 1.
std::vector<PreseasonRow> rank_preseason(std::vector<PreseasonRecord> records);

// round(10 x value), halves away from zero; a value that is not a number is 0.
std::int64_t in_tenths(double value);

}  // namespace quill
