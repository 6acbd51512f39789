/*
 * Moves money between a program's reserves and its yearly development and recruiting amounts, and
 * forecasts what given amounts would buy. Setting a split checks everything first, then writes the
 * split and the reserves together, and the command answers with the budget page read after those
 * writes. The forecast works from its arguments alone.
 */
#include "app/operations/allocation.hpp"

#include "app/operations/budget_view.hpp"
#include "app/operations/staff_market.hpp"
#include "app/tables/budgets.hpp"
#include "app/tables/program_details.hpp"
#include "app/tables/programs.hpp"
#include "common/json/out.hpp"
#include "engine/league/budget.hpp"

namespace quill::app {

namespace {
constexpr std::string_view kNotEnough = "not enough in reserves";

// What a split would bring, before it is made.
constexpr json::Outs kForecastOut{
    json::out("development_input", [](const AllocationArgs& a) { return development_budget_effect(a.development); }),
    json::out("bonus_pitches", [](const AllocationArgs& a) { return bonus_pitches(a.recruiting); }),
    json::out("bonus_scouts", [](const AllocationArgs& a) { return bonus_scouts(a.recruiting); })};
}  // namespace

ArgResult<AllocationArgs> AllocationArgs::read(const Args& a) {
  return read_args<AllocationArgs>(a, arg("development", &AllocationArgs::development),
                                   arg("recruiting", &AllocationArgs::recruiting));
}

Result<void, AppError> set_budget_allocation(db::Connection& c, std::int64_t program_id, std::int64_t year,
                                             std::int64_t development, std::int64_t recruiting) {
  // 1. no negative amounts
  if (development < 0 || recruiting < 0) return unexpected(AppError::refusal("amounts can't be negative"));
  // 2. the year's books
  QUILL_TRY(const auto old, load_year_split(c, program_id, year));
  // The old split is the base the change is measured from, so a year without one can't be set.
  if (!old) return unexpected(AppError::refusal("the books aren't open"));
  // 3. what the new split costs; a total past 64 bits is more than any reserves hold
  const std::optional<std::int64_t> delta =
      allocation_delta(development, recruiting, old->development, old->recruiting);
  if (!delta) return unexpected(AppError::refusal(kNotEnough));
  // 4. the reserves pay a larger total; a smaller one goes back to them
  QUILL_TRY(const auto reserves, load_program_reserves(c, program_id));
  std::int64_t after = 0;
  // From reserves of 500, a delta of 150 leaves 350 and a delta of -100 leaves 600. A refund is
  // not held to the first test, so it passes even when reserves are below zero; the second refuses
  // a result outside 64 bits.
  if ((*delta > 0 && *delta > reserves) || __builtin_sub_overflow(reserves, *delta, &after)) {
    return unexpected(AppError::refusal(kNotEnough));
  }
  // 5.-6. the split, then the reserves
  QUILL_TRY(auto sp, db::Savepoint::begin(c, "budget_allocation"));
  // A failure in either write returns before the commit, so a new split is not committed without
  // its charge.
  if (auto r = store_year_split(c, program_id, year, BudgetSplit{development, recruiting}); !r) return r;
  // Takes the signed delta, not the balance in after, which serves only the overflow check; a
  // negative delta pays back.
  if (auto r = charge_reserves(c, program_id, *delta); !r) return r;
  return sp.commit();
}

Result<Json, AppError> set_allocation(SaveCall& call, const AllocationArgs& args) {
  QUILL_TRY(const auto program, budget_decision_program(call.game));
  QUILL_TRY(set_budget_allocation(call.db, program, call.game.year, args.development, args.recruiting));
  // Built after the commit, so the answer shows the new split and reserves.
  return budget_page(call.db, call.game);
}

CommandResult cmd_allocation_forecast(Session&, const Args& args) {
  QUILL_TRY(const auto a, AllocationArgs::read(args));
  json::Writer w;
  kForecastOut.write(w, a);
  return json_from(w);
}

}  // namespace quill::app
