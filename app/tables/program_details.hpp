#pragma once
// One program's money, boosters and facilities as its preview shows them.
#include <array>
#include <cstdint>
#include <utility>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "common/result.hpp"
#include "engine/league/enums.hpp"

namespace quill::app {

// The program's reserves; no such program is the no-row database error.
Result<std::int64_t, AppError> load_program_reserves(db::Connection& c, std::int64_t program_id);

struct BoosterTotals {
  std::uint32_t count = 0;
  std::int64_t capacity = 0;  // summed
  friend bool operator==(const BoosterTotals&, const BoosterTotals&) = default;
};
Result<BoosterTotals, AppError> load_booster_totals(db::Connection& c, std::int64_t program_id);

// Exactly five (kind, level) pairs in kind order (arena, locker room, practice, performance,
// upgrades); a kind without a row is level 0 and a row of no known kind is passed over.
using FacilityLevels = std::array<std::pair<FacilityKind, std::int64_t>, 5>;
Result<FacilityLevels, AppError> load_facilities_of_program(db::Connection& c, std::int64_t program_id);

}  // namespace quill::app
