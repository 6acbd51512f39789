#pragma once
// The coach market and the user's assistants: the market with each coach's asking salary and
// what he would add to the staff, and hiring and firing in the budget phase.
#include <cstdint>
#include <vector>

#include "app/args.hpp"
#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "app/save_call.hpp"
#include "app/tables/staff.hpp"
#include "common/result.hpp"

namespace quill::app {

inline constexpr std::string_view kBudgetPhaseOnly = "budget decisions are made in the budget phase";

// The coaches without a program who have not retired, each at his asking salary, the best
// rating sums first (equal sums keep the head coaches first, then id order).
Result<std::vector<StaffCoach>, AppError> load_coach_market(db::Connection& c);

struct CoachIdArgs {
  std::int64_t coach_id = 0;
  static ArgResult<CoachIdArgs> read(const Args& a);
};

Result<Json, AppError> coach_market(SaveCall& call, const NoArgs& args);
Result<Json, AppError> hire_coach(SaveCall& call, const CoachIdArgs& args);
Result<Json, AppError> fire_coach(SaveCall& call, const CoachIdArgs& args);

// The budget phase, then a chosen program: the first refusal of every budget decision.
Result<std::int64_t, AppError> budget_decision_program(const GameRow& game);

}  // namespace quill::app
