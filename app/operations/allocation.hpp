#pragma once
// The budget split: money for player development and for the recruiting staff, taken from or
// given back to the reserves, and the forecast of what a split would buy.
#include <cstdint>

#include "app/args.hpp"
#include "app/command.hpp"
#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "app/save_call.hpp"
#include "common/result.hpp"

namespace quill::app {

// Sets the year's split, refusing "amounts can't be negative", "the books aren't open" and
// "not enough in reserves" (also when a total does not fit 64 bits) before anything is
// written. Both writes run in one savepoint, inside the caller's transaction when there is one.
Result<void, AppError> set_budget_allocation(db::Connection& c, std::int64_t program_id, std::int64_t year,
                                             std::int64_t development, std::int64_t recruiting);

struct AllocationArgs {
  std::int64_t development = 0;
  std::int64_t recruiting = 0;
  static ArgResult<AllocationArgs> read(const Args& a);
};

Result<Json, AppError> set_allocation(SaveCall& call, const AllocationArgs& args);
// Needs no save and takes no lock.
CommandResult cmd_allocation_forecast(Session& session, const Args& args);

}  // namespace quill::app
