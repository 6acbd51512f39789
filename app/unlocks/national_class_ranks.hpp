#pragma once
// Every program ranked by the recruiting class it signed in one year: the achievements, the
// program season rows and the head-coach evaluations read it.
#include <cstdint>
#include <map>
#include <optional>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "common/result.hpp"

namespace quill::app {

using NationalClassRanks = std::map<std::int64_t, std::uint64_t>;

// 92 x 0.985^(r-1) + 8 x 0.997^(r-1) for a signee of national rank r.
double class_points_of_rank(std::int32_t national_rank);

// None when no commitment of the year has a ranked recruit; otherwise every program of the
// save, 1 = the most class points, equal points by the lower program id (those without a
// ranked recruit last, in id order).
Result<std::optional<NationalClassRanks>, AppError> national_class_ranks(db::Connection& c, std::int64_t year);

// The same ranks from a read of that year's commitments alone, not kept: for a write inside a
// transaction (which keeps no read), where the read of every year is all to be thrown away.
Result<std::optional<NationalClassRanks>, AppError> read_national_class_ranks(db::Connection& c, std::int64_t year);

}  // namespace quill::app
