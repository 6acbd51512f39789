#pragma once
// Facility projects in the budget phase: a build raises a facility one level, a renovation
// makes it new again. Paid in full from the reserves when it starts, booked on the year's
// projects line, and ready at the preseason of its ready year.
#include <cstdint>

#include "app/args.hpp"
#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "app/save_call.hpp"
#include "common/result.hpp"
#include "engine/league/enums.hpp"

namespace quill::app {

// Starts a build or a renovation, refusing "there's nothing to renovate", "already at the top
// level", "already under construction" or "not enough in reserves" before anything is written.
// Its four writes (project, reserves, budget line, boosters) are whole or absent: they run in
// one savepoint, inside the caller's transaction when there is one.
Result<void, AppError> start_facility_project(db::Connection& c, std::int64_t program_id, std::int64_t year,
                                              FacilityKind kind, bool renovation);

struct FacilityArgs {
  FacilityKind facility = FacilityKind::Arena;
  static ArgResult<FacilityArgs> read(const Args& a);
};

Result<Json, AppError> renovate(SaveCall& call, const FacilityArgs& args);
Result<Json, AppError> start_project(SaveCall& call, const FacilityArgs& args);

}  // namespace quill::app
