#pragma once
// The box lines of one year summed three ways from one pass over them: by player and program
// (a player's line of the year at each program he played for), by game and program (each
// side's figures of each game), and over the whole year. A year holds more than a hundred
// thousand lines, which every view that values players or ranks teams needs summed: the pass
// is cut into parts by game that run at once (read_parts.hpp), and its sums are kept while the
// file stands (kept_reads.hpp).
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/db/read_parts.hpp"
#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "app/tables/stat_columns.hpp"
#include "common/result.hpp"

namespace quill::app {

// The 21 stat columns in the order of kStatColumns, as SQL's SUM gives them over integers
// (NULL as 0, an overflow wrapping): g the number of lines, then the stored columns summed.
using RawStats = std::array<std::int64_t, kStatColumns.size()>;

// sum += v, column by column.
void add_raw(RawStats& sum, const RawStats& v);

struct PlayerYearSums {
  std::int64_t player_id = 0;
  std::int64_t program_id = 0;
  RawStats raw{};
};

struct SideYearSums {
  std::int64_t game_id = 0;
  std::int64_t program_id = 0;
  RawStats raw{};
};

struct YearBoxSums {
  std::vector<PlayerYearSums> players;  // by player id, then program id
  std::vector<SideYearSums> sides;      // by game id, then program id
  RawStats all{};                       // every line of the year
};

// The ids of the year's games cut into ranges read at once, each of 256 of its games or more;
// none without a game.
Result<std::vector<db::IdRange>, AppError> year_game_ranges(db::Connection& c, std::int64_t year);

// The sums of the box lines of the year's games.
Result<std::shared_ptr<const YearBoxSums>, AppError> load_year_box_sums(db::Connection& c, std::int64_t year);
// The same read, to run beside others (db::read_together): it keeps the sums for
// load_year_box_sums, and reads nothing while they are kept.
std::unique_ptr<db::PartsRead> year_box_sums_read(std::int64_t year);

}  // namespace quill::app
