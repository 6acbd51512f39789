/*
 * Checks a facility project against the program's levels, open projects and reserves, then records
 * and pays for it as one unit. The two commands differ in a single flag and share one path: phase
 * check, project, achievements for a build, then a freshly built budget page. Refusals come before
 * the savepoint opens, so a refused project writes nothing.
 */
#include "app/operations/facility_projects.hpp"

#include <algorithm>

#include "app/operations/budget_view.hpp"
#include "app/operations/staff_market.hpp"
#include "app/tables/boosters.hpp"
#include "app/tables/budgets.hpp"
#include "app/tables/facilities.hpp"
#include "app/tables/program_details.hpp"
#include "app/tables/programs.hpp"
#include "app/unlocks/check_unlocks.hpp"
#include "engine/league/facility_rows.hpp"
#include "engine/league/spending.hpp"

namespace quill::app {

namespace {

constexpr std::int64_t kTopLevel = 5;

bool read_facility_kind(json::Reader& r, FacilityKind& out) {
  std::size_t index = 0;
  if (!r.read_enum(EnumNames<FacilityKind>::names, index)) return false;
  // The index is a position in the names list, so that list must keep the order of the enum's
  // values.
  out = static_cast<FacilityKind>(index);
  return true;
}

Result<Json, AppError> start_from_command(SaveCall& call, FacilityKind kind, bool renovation) {
  // 2.-3. the budget phase, then a program
  QUILL_TRY(const auto program, budget_decision_program(call.game));
  // 4. the project
  QUILL_TRY(start_facility_project(call.db, program, call.game.year, kind, renovation));
  // 5. a new build may earn an achievement
  if (!renovation) check_unlocks(call.save);
  // 6. the page
  return budget_page(call.db, call.game);
}

}  // namespace

ArgResult<FacilityArgs> FacilityArgs::read(const Args& a) {
  QUILL_TRY(const auto kind, take_record_arg<FacilityKind>(a, "facility", read_facility_kind));
  return FacilityArgs{kind};
}

Result<void, AppError> start_facility_project(db::Connection& c, std::int64_t program_id, std::int64_t year,
                                              FacilityKind kind, bool renovation) {
  // 1. the facility's level
  QUILL_TRY(const auto levels, load_facilities_of_program(c, program_id));
  // Indexed by the kind's value, so the loader must give an entry for each kind in enum order.
  const std::int64_t level = levels[static_cast<std::size_t>(kind)].second;
  // 2. something to renovate, or a level to build
  if (renovation && level <= 0) return unexpected(AppError::refusal("there's nothing to renovate"));
  // Stops builds alone: a facility at level 5 can still be renovated, and one at level 0 can be
  // built but not renovated.
  if (!renovation && level >= kTopLevel) return unexpected(AppError::refusal("already at the top level"));
  // 3. one open project per facility
  QUILL_TRY(const auto open, load_open_projects(c, program_id));
  if (std::find(open.begin(), open.end(), kind) != open.end()) {
    return unexpected(AppError::refusal("already under construction"));
  }
  // 4. price and duration
  const std::int64_t cost = project_price(kind, level, renovation);
  // From level 3, a build that takes two years and begins in 2030 leads to level 4 in 2032; a
  // renovation stays at 3 and is ready in 2031.
  const std::int64_t to_level = renovation ? level : level + 1;
  const std::int64_t years = renovation ? 1 : build_years(cost);
  // 5. paid in full from the reserves
  QUILL_TRY(const auto reserves, load_program_reserves(c, program_id));
  // A cost equal to the reserves passes.
  if (cost > reserves) return unexpected(AppError::refusal("not enough in reserves"));

  // 6.-9. the project, its payment, its booking and the boosters who wished for it
  QUILL_TRY(auto sp, db::Savepoint::begin(c, "facility_project"));
  if (auto r = insert_project(c, NewProject{program_id, kind, to_level, cost, year, year + years, renovation}); !r) return r;
  if (auto r = charge_reserves(c, program_id, cost); !r) return r;
  if (auto r = add_project_spending(c, program_id, year, cost); !r) return r;
  // The wish follows from the kind alone, so a renovation is passed on just as a build is.
  if (auto r = meet_booster_wish(c, program_id, wish_key(wish_project(kind)), year); !r) return r;
  return sp.commit();
}

Result<Json, AppError> renovate(SaveCall& call, const FacilityArgs& args) {
  return start_from_command(call, args.facility, true);
}

Result<Json, AppError> start_project(SaveCall& call, const FacilityArgs& args) {
  return start_from_command(call, args.facility, false);
}

}  // namespace quill::app
