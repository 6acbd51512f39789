/*
 * Turns unit profiles into the ordered rows of the preseason poll. Each record keeps the plain
 * blend beside a power that includes prestige; sorting uses the power, while the rows store the
 * blend. Records can be collected in any order, since ranking sorts them itself.
 */
#include "engine/league/preseason.hpp"

#include <algorithm>

#include "common/float_order.hpp"

namespace quill {

namespace {
// Each prestige point above or below 50 moves a program 0.04 of a rating point in the order.
constexpr std::int64_t kPrestigeMidpoint = 50;
constexpr double kPrestigeWeight = 0.04;
}  // namespace

PreseasonRecord preseason_power(std::int64_t program_id, const UnitProfile& units, const PrestigeLookup& prestige) {
  PreseasonRecord r{units, program_id, unit_power(units), 0.0};
  const auto it = prestige.find(program_id);
  // The integer difference first, then the weight.
  const double term = it == prestige.end() ? 0.0 : static_cast<double>(it->second - kPrestigeMidpoint) * kPrestigeWeight;
  // A prestige of 75 adds 25 * 0.04 = 1.0, and one of 25 takes 1.0 away.
  r.power = r.blend + term;
  return r;
}

std::vector<PreseasonRecord> collect_preseason_powers(const std::map<std::int64_t, UnitProfile>& units,
                                                      const PrestigeLookup& prestige) {
  std::vector<PreseasonRecord> out;
  out.reserve(units.size());
  for (const auto& [id, u] : units) out.push_back(preseason_power(id, u, prestige));
  return out;
}

std::int64_t in_tenths(double value) { return round_half_away(10.0 * value); }

std::vector<PreseasonRow> rank_preseason(std::vector<PreseasonRecord> records) {
  std::sort(records.begin(), records.end(), [](const PreseasonRecord& a, const PreseasonRecord& b) {
    const int c = total_cmp(a.power, b.power);
    return c != 0 ? c > 0 : a.program_id < b.program_id;
  });
  std::vector<PreseasonRow> rows;
  rows.reserve(records.size());
  for (std::size_t i = 0; i < records.size(); ++i) {
    const PreseasonRecord& r = records[i];
    // The stored power need not fall with rank: a blend of 80.0 with a term of +1.0 ranks above
    // 80.5 with none, yet they store 800 and 805. Equal powers still get separate ranks.
    rows.push_back(PreseasonRow{r.program_id, static_cast<std::int64_t>(i + 1), in_tenths(r.blend),
                                in_tenths(r.units.offense), in_tenths(r.units.defense),
                                in_tenths(r.units.rebounding), in_tenths(r.units.bench)});
  }
  return rows;
}

}  // namespace quill
