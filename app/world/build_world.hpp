#pragma once
// A checked universe made into the world of a save: its conferences and programs, a staff of
// four coaches and a first roster for every program, and 150 coaches on the market, all in one
// transaction; then the rosters' warm-up, which starts with the program assets.
#include <cstdint>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "app/tables/warm_up.hpp"
#include "common/result.hpp"
#include "engine/universe/universe.hpp"

namespace quill::app {

inline constexpr std::uint64_t kWorldStreamIncrement = 0xee1c3bULL;
inline constexpr std::uint64_t kRosterStreamIncrement = 0xe0e4deccd2d8cae7ULL;
inline constexpr int kUnemployedCoaches = 150;

// The universe must have passed validate_universe; no transaction may be open on c.
Result<void, AppError> build_world(db::Connection& c, std::uint64_t seed, std::int32_t year, const Universe& universe);

// The first rosters made ready for play: the program assets, then the freshmen (class year - 1)
// replaced by the class a whole recruiting cycle signed on an in-memory copy of the save. The
// save never sees the simulated weeks; a failure leaves its players untouched.
Result<void, AppError> warm_up_rosters(db::Connection& c, std::uint64_t seed, std::int32_t year);
// The recruiting cycle alone: the copy's signed class of year - 1, the save unchanged.
Result<ClassRows, AppError> recruit_warm_up_class(db::Connection& c, std::uint64_t seed, std::int32_t year);

// The prepared-roster index of each program, in universe order, from the roster stream.
std::vector<std::size_t> assign_prepared_rosters(const Universe& universe, std::uint64_t seed, std::size_t table_size);

}  // namespace quill::app
