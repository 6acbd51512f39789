#pragma once
// The seasons table: one row per program and finished season.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "common/result.hpp"

namespace quill::app {

// The latest finished season's year; none before the first season closes.
Result<std::optional<std::int64_t>, AppError> load_last_season_year(db::Connection& c);

// One season row of the year as the conference summary tallies it: its conference (the
// program's present one when the row has none), the prestige it began with and its finish.
struct SeasonTallyRow {
  std::int64_t conference_id = 0;
  std::int64_t prestige_before = 0;
  std::string finish;
};
Result<std::vector<SeasonTallyRow>, AppError> load_season_tally_rows(db::Connection& c, std::int64_t year);

// The conference of the program's season row of the year; none without a row, and none for a
// row that names no conference.
Result<std::optional<std::int64_t>, AppError> load_season_conference(db::Connection& c, std::int64_t program_id,
                                                                     std::int64_t year);

// What the year's season row says of a program for its coach's evaluation; the finish as stored.
struct SeasonFacts {
  std::int64_t prestige_before = 0;
  std::optional<std::int64_t> net_rank;
  std::string finish;
};
// Program id -> its season facts of the year.
Result<std::map<std::int64_t, SeasonFacts>, AppError> load_season_facts(db::Connection& c, std::int64_t year);
// National titles of the seasons after `after_year` from `from_year` on.
Result<std::int64_t, AppError> count_recent_titles(db::Connection& c, std::int64_t program_id, std::int64_t after_year,
                                                   std::int64_t from_year);
// Whether the program's season row of the year has conference rank 1 (false without a row).
Result<bool, AppError> load_conference_title(db::Connection& c, std::int64_t program_id, std::int64_t year);
// The last season after which the program changed conference: the year itself when its present
// conference already differs from that season's; none when it never moved.
Result<std::optional<std::int64_t>, AppError> load_conference_move(db::Connection& c, std::int64_t program_id,
                                                                   std::int64_t year);

}  // namespace quill::app
