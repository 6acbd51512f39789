#pragma once
// What the universe does not describe of a new world's programs: five facilities with their
// levels and ages, a spending persona, cash reserves and the first boosters, and every coach's
// salary. Made once per save: nothing happens when any facility row exists.
#include <cstdint>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "app/tables/game.hpp"
#include "common/result.hpp"

namespace quill::app {

inline constexpr std::uint64_t kAssetsStreamIncrement = 0x161adce01ULL;

// The arena level a program of this prestige starts from, before the random rise.
std::int64_t starting_arena_level(std::int64_t prestige);
// A coach's salary from his rating average, in whole thousands.
std::int64_t starting_salary(double average, bool head);

// The game row gives the stream's seed, the year the facilities' ages count from and the
// user's program, whose head coach draws no salary.
Result<void, AppError> seed_program_assets(db::Connection& c, const GameRow& game);

}  // namespace quill::app
