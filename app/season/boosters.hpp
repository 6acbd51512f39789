#pragma once
// New boosters: a made-up donor of a program, or one of its former players. Both draw every
// value from the caller's generator, so the caller's seeding makes them reproducible, and
// each inserts exactly one row inside the caller's transaction.
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "common/result.hpp"
#include "engine/league/enums.hpp"
#include "engine/rng.hpp"
#include "engine/world/tables.hpp"

namespace quill::app {

using FacilityLevels = std::span<const std::pair<FacilityKind, std::int64_t>>;

// The 30 background templates; "{state}" stands for the program's state.
std::span<const std::string_view> booster_background_templates();

Result<void, AppError> generate_boosters(db::Connection& c, const WorldTables& tables, std::int64_t program_id,
                                         std::int64_t prestige, std::string_view state, FacilityLevels facilities,
                                         std::int64_t joined_year, Rng& rng);

Result<void, AppError> add_former_player_booster(db::Connection& c, std::int64_t program_id, std::int64_t prestige,
                                                 FacilityLevels facilities, std::int64_t joined_year,
                                                 std::int64_t player_id, double legacy_score, Rng& rng);

}  // namespace quill::app
