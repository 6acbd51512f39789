#pragma once
// The facilities table: five rows per program, one per facility kind.
#include <cstdint>
#include <map>
#include <vector>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "common/result.hpp"
#include "engine/league/enums.hpp"

namespace quill::app {

Result<bool, AppError> facilities_exist(db::Connection& c);
Result<void, AppError> insert_facility(db::Connection& c, std::int64_t program_id, FacilityKind kind, std::int64_t level,
                                       std::int64_t opened_year);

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

}  // namespace quill::app
