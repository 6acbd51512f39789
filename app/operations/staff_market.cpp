#include "app/operations/staff_market.hpp"

#include <algorithm>

#include "app/operations/budget_view.hpp"
#include "app/shared/staff_json.hpp"
#include "app/tables/coaches.hpp"
#include "engine/league/staff.hpp"
#include "engine/ratings.hpp"

namespace quill::app {

namespace {

constexpr std::int64_t kMostAssistants = 5;

std::int64_t rating_sum(const StaffCoach& s) { return s.recruiting + s.scouting + s.development; }

}  // namespace

ArgResult<CoachIdArgs> CoachIdArgs::read(const Args& a) {
  return read_args<CoachIdArgs>(a, arg("coachId", &CoachIdArgs::coach_id));
}

Result<std::int64_t, AppError> budget_decision_program(const GameRow& game) {
  if (game.phase != Phase::ProgramInvestment) return unexpected(AppError::refusal(kBudgetPhaseOnly));
  if (!game.user_program_id) return unexpected(AppError::refusal(kChooseProgramFirst));
  return *game.user_program_id;
}

Result<std::vector<StaffCoach>, AppError> load_coach_market(db::Connection& c) {
  // 1. the market in query order
  QUILL_TRY(auto market, load_coach_rows(c, kCoachMarket, std::nullopt));
  // 2. each at his asking salary, not the stored one
  for (StaffCoach& s : market) s.salary = asking_salary(static_cast<double>(rating_sum(s)) / 3.0);
  // 3. the best rating sums first; equal sums keep the query order
  std::stable_sort(market.begin(), market.end(),
                   [](const StaffCoach& a, const StaffCoach& b) { return rating_sum(a) > rating_sum(b); });
  return market;
}

Result<Json, AppError> coach_market(SaveCall& call, const NoArgs&) {
  QUILL_TRY(auto market, load_coach_market(call.db));
  if (call.game.user_program_id) {
    QUILL_TRY(const auto staff, load_coach_rows(call.db, kStaffOf, *call.game.user_program_id));
    std::vector<std::int32_t> with;
    for (const StaffCoach& s : staff) with.push_back(static_cast<std::int32_t>(s.development));
    const std::int32_t base = staff_rating(with);
    for (StaffCoach& m : market) {
      with.push_back(static_cast<std::int32_t>(m.development));
      m.dev_change = staff_rating(with) - base;
      with.pop_back();
    }
  }
  json::Writer w;
  write_staff_json(w, market);
  return json_from(w);
}

Result<Json, AppError> hire_coach(SaveCall& call, const CoachIdArgs& args) {
  // 2.-3. the budget phase, then a program
  QUILL_TRY(const auto program, budget_decision_program(call.game));
  // 4. room on the staff
  QUILL_TRY(const auto assistants, count_assistants(call.db, program));
  if (assistants >= kMostAssistants) return unexpected(AppError::refusal("your staff is full"));
  // 5. his asking salary; an unknown coach asks nothing and is refused below
  QUILL_TRY(const auto mean, load_coach_mean_rating(call.db, args.coach_id));
  const std::int64_t salary = mean ? asking_salary(*mean) : 0;
  // 6. only a coach on the market can be hired
  QUILL_TRY(const auto hired, hire_assistant(call.db, program, args.coach_id, salary));
  if (!hired) return unexpected(AppError::refusal("that coach isn't available"));
  // 7. the page
  return budget_page(call.db, call.game);
}

Result<Json, AppError> fire_coach(SaveCall& call, const CoachIdArgs& args) {
  QUILL_TRY(const auto program, budget_decision_program(call.game));
  QUILL_TRY(const auto fired, release_assistant(call.db, program, args.coach_id));
  if (!fired) return unexpected(AppError::refusal("that coach isn't one of your assistants"));
  return budget_page(call.db, call.game);
}

}  // namespace quill::app
