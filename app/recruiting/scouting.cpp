#include "app/recruiting/scouting.hpp"

#include <algorithm>

#include "app/recruiting/weeks.hpp"
#include "app/tables/budgets.hpp"
#include "app/tables/recruiting.hpp"

namespace quill::app {

Result<std::vector<ScoutCapacity>, AppError> scouting_capacity(db::Connection& c, const GameRow& game,
                                                               std::int32_t week) {
  // 1. the head coach's bonus from the latest recruiting budget
  std::uint32_t bonus = 0;
  if (game.user_program_id) {
    QUILL_TRY(const auto budget, load_budget_split(c, *game.user_program_id));
    bonus = head_scout_bonus(budget.recruiting);
  }
  // 2-4. each coach's reports that week and what he may make
  QUILL_TRY(const auto rows, load_scout_rows(c, game.user_program_id, game.year, week));
  std::vector<ScoutCapacity> out;
  out.reserve(rows.size());
  for (const ScoutRow& r : rows) {
    out.push_back({r.coach_id, static_cast<std::uint32_t>(std::clamp<std::int64_t>(r.used, 0, UINT32_MAX)),
                   scout_capacity(r.scouting, r.head, bonus)});
  }
  return out;
}

Result<void, AppError> scout_recruit(db::Connection& c, const GameRow& game, std::int64_t recruit_id) {
  // 1-3. the calendar and the program
  if (auto open = check_pitching_week(game); !open) return open;
  const std::int64_t program = *game.user_program_id;
  // 4. a recruit already scouted costs nothing
  QUILL_TRY(const bool done, has_scouting_report(c, recruit_id, program));
  if (done) return {};
  // 5. the scout with the most reports left
  QUILL_TRY(const auto capacities, scouting_capacity(c, game, game.recruiting_week));
  const auto scout = pick_scout(capacities);
  if (!scout) return unexpected(AppError::refusal("no scouting left this week"));
  // 6. the report
  return insert_scouting_report(c, recruit_id, program, *scout, game.year, game.recruiting_week);
}

}  // namespace quill::app
