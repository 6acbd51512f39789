#pragma once
// The seasons table: one row per program and finished season.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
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

// Every program with its conference of the year: the one its season row of the year records,
// else its present one; in the byte order of the school names.
struct YearProgram {
  std::int64_t id = 0;
  std::string school;
  std::int64_t conference_id = 0;
  std::string conference;  // the abbreviation
};
Result<std::vector<YearProgram>, AppError> load_programs_of_year(db::Connection& c, std::int64_t year);

// One program's record of the year as the off-season reads it.
struct SeasonRecord {
  std::int64_t program_id = 0;
  std::int64_t wins = 0;
  std::int64_t losses = 0;
  std::optional<std::int64_t> conf_rank;
  std::string finish;  // as stored
};
// Program id -> its season row of the year.
Result<std::map<std::int64_t, SeasonRecord>, AppError> load_season_records(db::Connection& c, std::int64_t year);

// The programs with a season row of the year, by id, with their prestige and state.
struct BoosterSeason {
  SeasonRecord record;
  std::int64_t prestige = 0;
  std::string state;
};
Result<std::vector<BoosterSeason>, AppError> load_booster_seasons(db::Connection& c, std::int64_t year);

// Whether the program finished first in its conference that year; no season row is false.
Result<bool, AppError> load_conference_title(db::Connection& c, std::int64_t program_id, std::int64_t year);
// The program's last move between conferences: `year` itself when it no longer plays in the
// conference of that year's season row, else the last season after which its season rows
// change conference; none when it never moved.
Result<std::optional<std::int64_t>, AppError> load_conference_move(db::Connection& c, std::int64_t program_id,
                                                                   std::int64_t year);

// The program's season line of the year as the season-end screens show it; no row is the
// no-row database error.
struct ProgramSeasonLine {
  std::string school;  // the program's present school
  std::uint32_t w = 0;
  std::uint32_t l = 0;
  std::optional<std::int64_t> net_rank;
  std::string finish;  // as stored
};
Result<ProgramSeasonLine, AppError> load_season_line(db::Connection& c, std::int64_t program_id, std::int64_t year);

// Every season row's prestige at its start and at its end.
struct SeasonPrestige {
  std::int64_t before = 0;
  std::int64_t after = 0;
};
Result<std::map<std::pair<std::int64_t, std::int64_t>, SeasonPrestige>, AppError> load_season_prestige(
    db::Connection& c);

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

}  // namespace quill::app
