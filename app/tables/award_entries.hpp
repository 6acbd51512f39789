#pragma once
// The player awards and award finalists as the award screens show them: each row with its
// player, his program, its conference and his season line of the award's year; and the coach
// of the year finalists of a season.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "app/tables/program_cards.hpp"
#include "common/result.hpp"
#include "engine/stat_totals.hpp"

namespace quill::app {

// Which rows are read; each list is one constant statement with its own parameters:
//   OfYear (year), OfProgram (program), NationalPlayerAwards (none: the national player of the
//   year, defensive player and freshman awards of every season), OfYearInScope and
//   FinalistsOfYearInScope (year, conference: the national rows and those of the conference).
enum class AwardList : std::uint8_t { OfYear, OfProgram, NationalPlayerAwards, OfYearInScope, FinalistsOfYearInScope };

// One row as stored; texts are the stored ones, unparsed. Finalist rows have team 1, no slot.
struct AwardEntryRow {
  std::string kind;
  std::optional<std::int64_t> conference_id;
  std::optional<std::string> conference;  // the abbreviation
  std::uint8_t team = 1;
  std::optional<std::string> slot;
  std::int64_t player_id = 0;
  std::string first_name;
  std::string last_name;
  std::string position;  // listed
  std::int64_t hs_class = 0;
  std::int64_t program_id = 0;
  std::string school;
  ProgramColors colors;
  std::string nickname;
  std::int64_t year = 0;
  std::string hometown;
  std::string home_state;
  std::optional<std::string> season_position;  // of his season line, when he has one
  StatTotals totals;                           // zeros without a season line
};
// By season, oldest first; national rows first, then by the conference's tier and name; within
// one scope as stored. `params` are bound to ?1, ?2 in order.
Result<std::vector<AwardEntryRow>, AppError> load_award_entry_rows(db::Connection& c, AwardList list,
                                                                    std::span<const std::int64_t> params);

// One coach of the year finalist with his program's season.
struct CoachFinalistRow {
  std::optional<std::int64_t> conference_id;
  std::uint8_t rank = 1;
  std::int64_t coach_id = 0;
  std::string first_name;
  std::string last_name;
  std::int64_t program_id = 0;
  std::string school;
  std::string nickname;
  ProgramColors colors;
  std::int64_t w = 0;
  std::int64_t l = 0;
  std::optional<std::int64_t> net_rank;
  std::string finish;  // as stored
  std::optional<std::int64_t> poll_rank;
};
// The national finalists of the year, then those of the conference, each by rank; a finalist
// whose program has no season row of the year is left out.
Result<std::vector<CoachFinalistRow>, AppError> load_coach_finalists(db::Connection& c, std::int64_t year,
                                                                     std::int64_t conference_id);

// The program's present conference: its id and name; no row is the no-row database error.
struct ConferenceOfProgram {
  std::int64_t id = 0;
  std::string name;
};
Result<ConferenceOfProgram, AppError> load_conference_of_program(db::Connection& c, std::int64_t program_id);

}  // namespace quill::app
