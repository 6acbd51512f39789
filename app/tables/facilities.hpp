#pragma once
// The facilities table: five rows per program, one per facility kind.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "common/result.hpp"
#include "engine/league/enums.hpp"
#include "engine/league/facility_rows.hpp"

namespace quill::app {

Result<bool, AppError> facilities_exist(db::Connection& c);
Result<void, AppError> insert_facility(db::Connection& c, std::int64_t program_id, FacilityKind kind, std::int64_t level,
                                       std::int64_t opened_year);

// One facilities row as stored, the kind as its text; a reader fills the columns it selects.
struct StoredFacility {
  std::int64_t program_id = 0;
  std::string kind;
  std::int64_t level = 0;
  std::int64_t opened_year = 0;
};

// One facility of a program in a given year.
struct FacilityEntry {
  std::int64_t age = 0;  // the year less the year it opened
  std::uint8_t level = 0;
  FacilityKind kind = FacilityKind::Arena;
  friend bool operator==(const FacilityEntry&, const FacilityEntry&) = default;
};
// Program id -> its facilities, kinds in text order; rows of an unknown kind are skipped.
Result<std::map<std::int64_t, std::vector<FacilityEntry>>, AppError> load_facility_levels(db::Connection& c,
                                                                                          std::int64_t year);

// The program's five facilities in kind order with their level and age (year - opened_year);
// a kind without a row is level 0, age 0, and a row of no known kind is passed over.
Result<std::vector<FacilityAge>, AppError> load_facility_ages(db::Connection& c, std::int64_t program_id,
                                                              std::int64_t year);

// The projects table: builds and renovations, paid when they start, done when the season
// advance reaches their ready year.
// Open projects (done = 0) in row order, the kind as stored.
Result<std::vector<OpenProject>, AppError> load_open_project_rows(db::Connection& c, std::int64_t program_id);
// The kinds of the open projects in row order; a kind text of no known kind is skipped.
Result<std::vector<FacilityKind>, AppError> load_open_projects(db::Connection& c, std::int64_t program_id);
// Completed builds (done = 1, renovation = 0) in row order.
Result<std::vector<CompletedBuild>, AppError> load_completed_builds(db::Connection& c, std::int64_t program_id);

struct NewProject {
  std::int64_t program_id = 0;
  FacilityKind kind = FacilityKind::Arena;
  std::int64_t to_level = 0;
  std::int64_t cost = 0;
  std::int64_t started_year = 0;
  std::int64_t ready_year = 0;
  bool renovation = false;
};
Result<void, AppError> insert_project(db::Connection& c, const NewProject& p);

// The preseason's facility work for season `year`: projects ready by then open their level,
// are closed, and facilities 30 or more years old with no open project lose a level.
Result<void, AppError> complete_ready_projects(db::Connection& c, std::int64_t year);

}  // namespace quill::app
