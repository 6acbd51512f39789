/*
 * Answers the strategy screen's commands. Saving and resetting first change the user's stored plan
 * and then build the whole screen again through view_json, so the answer shows what the save now
 * holds. A projection takes its plan from the argument, does not store it, and answers the
 * projected figures instead of the screen.
 */
#include "app/season/strategy_commands.hpp"

#include <algorithm>
#include <iterator>

#include "app/season/program_screen.hpp"
#include "app/season/strategy_projection.hpp"
#include "app/season/strategy_view.hpp"
#include "app/tables/plans.hpp"
#include "app/tables/projection_runs.hpp"

namespace quill::app {

namespace {

Result<Json, AppError> view_json(SaveCall& call) {
  return program_screen(call, build_strategy_view, write_strategy_view);
}

}  // namespace

ArgResult<Plan> read_plan_arg(const Args& args) { return take_record_arg<Plan>(args, "plan", read_plan); }

ArgResult<PlanArgs> PlanArgs::read(const Args& a) {
  QUILL_TRY(auto plan, read_plan_arg(a));
  return PlanArgs{std::move(plan)};
}

ArgResult<ProjectArgs> ProjectArgs::read(const Args& a) {
  QUILL_TRY(auto plan, read_plan_arg(a));
  QUILL_TRY(const auto recalculate, take_bool_arg(a, "recalculate"));
  return ProjectArgs{std::move(plan), recalculate};
}

SaveBodyResult strategy(SaveCall& call, const NoArgs&) { return view_json(call); }

SaveBodyResult save_strategy(SaveCall& call, const PlanArgs& args) {
  // 1. the roster
  QUILL_TRY(const std::vector<Player> roster, user_roster(call));
  // 2. only the roles that say something of a rostered player, in their order
  Plan plan{args.plan.strategy, {}};
  std::copy_if(args.plan.roles.begin(), args.plan.roles.end(), std::back_inserter(plan.roles),
               [&](const PlayerRole& r) {
                 const bool rostered =
                     std::any_of(roster.begin(), roster.end(), [&](const Player& p) { return p.id == r.player_id; });
                 // Auto with Normal freedom equals the defaults the screen falls back on, so
                 // dropping it loses nothing; Auto with any other freedom is kept. Two entries for
                 // one player can both pass, and the screen then shows the first.
                 return rostered && (r.role != Role::Auto || r.freedom != Freedom::Normal);
               });
  // 3. the stored body
  QUILL_TRY(upsert_plan(call.db, call.program_id(), write_plan_json(plan)));
  // 4. the screen
  return view_json(call);
}

SaveBodyResult reset_strategy(SaveCall& call, const NoArgs&) {
  // With no stored plan left, the screen built next falls back on the staff's plan and reports
  // custom as false.
  QUILL_TRY(delete_plan(call.db, call.program_id()));
  return view_json(call);
}

SaveBodyResult project_strategy(SaveCall& call, const ProjectArgs& args) {
  // 2. a recalculation spent, committed before the run (none on a save open read-only)
  if (args.recalculate) {
    QUILL_TRY(check_save_writable(call.save));
    // The count is checked before anything is spent, so a refusal at 0 costs nothing. The run
    // reads the count again after the spending, which is why its answer already reflects this
    // call.
    QUILL_TRY(const auto left, recalculations_left(call.db, call.game.year));
    if (left == 0) return unexpected(AppError::refusal(kNoRecalculationsLeft));
    QUILL_TRY(spend_recalculation(call.db, call.game.year));
  }
  // 3. the run
  QUILL_TRY(const auto projection, run_strategy_projection(call.db, call.game, call.program_id(), args.plan));
  json::Writer w;
  write_strategy_projection(w, projection);
  return json_from(w);
}

}  // namespace quill::app
