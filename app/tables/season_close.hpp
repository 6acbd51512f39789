#pragma once
// What the season close writes and reads: the seasons rows with the prestige they move, the
// bracket rows that give each program's finish, the year's player_seasons sums with their
// single-season leaders, and the pruning of old box lines.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "common/result.hpp"
#include "engine/league/enums.hpp"

namespace quill::app {

// One program's place in one bracket of the year.
struct BracketPlace {
  std::int64_t program_id = 0;
  std::string stage;
  bool champion = false;
  std::int64_t teams = 0;  // the bracket's team count
  std::int64_t wins = 0;   // the program's wins in that bracket
};
Result<std::vector<BracketPlace>, AppError> load_bracket_places(db::Connection& c, std::int64_t year);

// Every program's prestige and conference, in the order read: the one read of the programs'
// standings, for the season's close, the record book's conferences and the history's prestiges.
struct ProgramStanding {
  std::int64_t id = 0;
  std::int64_t prestige = 0;
  std::optional<std::int64_t> conference_id;
};
Result<std::vector<ProgramStanding>, AppError> load_program_standings(db::Connection& c);

struct SeasonRow {
  std::int64_t program_id = 0;
  std::int64_t year = 0;
  std::uint32_t w = 0, l = 0, conf_w = 0, conf_l = 0;
  std::int64_t conf_rank = 0;
  std::optional<std::int64_t> net_rank;
  Finish finish = Finish::None;
  std::int64_t prestige_before = 0;
  std::int64_t prestige_after = 0;
  std::optional<std::int64_t> conference_id;
};
// Inserts each row and moves its program's prestige to prestige_after, row by row.
Result<void, AppError> write_season_rows(db::Connection& c, std::span<const SeasonRow> rows);

// The year's seasons rows as the promotions read them.
struct SeasonRank {
  std::optional<std::int64_t> conference_id;
  std::int64_t conf_rank = 0;
  std::int64_t program_id = 0;
};
Result<std::vector<SeasonRank>, AppError> load_season_ranks(db::Connection& c, std::int64_t year);

// One player_seasons row per player and program from the year's box lines.
Result<void, AppError> insert_player_seasons(db::Connection& c, std::int64_t year);
// The year's leader of each record-book statistic (pts, orb + drb, ast, tpm, stl, blk).
Result<void, AppError> store_season_bests(db::Connection& c, std::int64_t year);
// The year's box lines, but for the games of `keep` (none: every line of the year goes).
Result<void, AppError> delete_box_lines(db::Connection& c, std::int64_t year, std::optional<std::int64_t> keep);

}  // namespace quill::app
