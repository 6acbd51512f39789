#pragma once
// Weighted draws over the name lists and the hometown pools.
#include <cstddef>
#include <span>
#include <string_view>

#include "engine/rng.hpp"
#include "engine/world/tables.hpp"

namespace quill {

// The row that a draw of x in [0, total) lands on: the first whose running sum exceeds x,
// never past the last row with weight, so a zero-weight row is never drawn.
std::size_t index_at(std::span<const double> cumulative, std::size_t last_positive, double x);

// One weighted draw: one step.
std::size_t draw_index(std::span<const double> cumulative, std::size_t last_positive, Rng& rng);

// One step.
std::string_view pick_name(const WeightedNames& names, Rng& rng);

// Sixty per cent of the draws from the pool handed in, the rest from the national pool.
// Always two steps.
const City& pick_hometown(const WorldTables& tables, const HometownPool& pool, Rng& rng);

// Each place's weight scaled by e^(-d/300), d its distance in miles from (lat, lon). Built once
// per program, not per player.
HometownPool local_hometown_pool(std::span<const City> cities, double lat, double lon);

}  // namespace quill
