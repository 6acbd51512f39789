/*
 * Holds the season advance as compile-time data: one array of named step functions per phase
 * change, and a table whose lines refer to those arrays. A caller finds a line by the phase being
 * left with transition_from and hands its steps to run_steps, which calls them in turn on one
 * AdvanceRun. Static assertions tie each line's index to its phase's number, which is what lets
 * the lookup be a plain array index.
 */
#include "app/advance/transitions.hpp"

#include <array>

#include "app/advance/steps.hpp"
#include "common/panic.hpp"

namespace quill::app {
namespace {

// The steps of each phase change: the leaving steps of the phase left, then the entering steps
// of the next, in order.
using namespace steps;
constexpr std::array kStartSeason = {AdvanceStep{"ai_training_picks", ai_training_picks}};
constexpr std::array kStartPostseason = {AdvanceStep{"start_postseason", start_postseason}};
constexpr std::array kWrapPostseason = {
    AdvanceStep{"close_season", close_season},
    AdvanceStep{"run_promotions", run_promotions},
    AdvanceStep{"aggregate_player_seasons", aggregate_player_seasons},
    AdvanceStep{"choose_season_awards", choose_season_awards},
    AdvanceStep{"carve_rushmore_faces", carve_rushmore_faces},
    AdvanceStep{"refresh_rivalries", refresh_rivalries},
    AdvanceStep{"run_booster_year", run_booster_year},
    AdvanceStep{"evaluate_head_coaches", evaluate_head_coaches},
    AdvanceStep{"choose_coach_awards", choose_coach_awards},
};
// The finances come last because the books read the salaries and conferences that the two steps
// before them may change.
constexpr std::array kStartInvestment = {
    AdvanceStep{"run_coaching_carousel", run_coaching_carousel},
    AdvanceStep{"apply_conference_moves", apply_conference_moves},
    AdvanceStep{"run_yearly_finances", run_yearly_finances},
};
// The staff moves skip a program that has no books for the year, and run_yearly_finances writes
// those one phase change earlier, so this step has to stay behind it.
constexpr std::array kStartAttrition = {
    AdvanceStep{"run_staff_moves", run_staff_moves},
    AdvanceStep{"run_pro_draft", run_pro_draft},
};
constexpr std::array kStartRecruiting = {
    AdvanceStep{"graduate_seniors", graduate_seniors},
    AdvanceStep{"depart_early_entries", depart_early_entries},
    AdvanceStep{"generate_recruit_class", generate_recruit_class},
};
// The type is written out because an empty list leaves nothing to deduce it from. Running it calls
// nothing and succeeds.
constexpr std::array<AdvanceStep, 0> kRankClasses{};
constexpr std::array kStartDevelopment = {
    AdvanceStep{"run_player_development", run_player_development},
    AdvanceStep{"reset_recruiting_counters", reset_recruiting_counters},
};
constexpr std::array kStartNextYear = {
    AdvanceStep{"complete_facility_projects", complete_facility_projects},
    AdvanceStep{"user_evaluation_program", user_evaluation_program},
    AdvanceStep{"prune_box_lines", prune_box_lines},
};

constexpr std::array kTransitions = {
    Transition{Phase::Preseason, Phase::RegularSeason, kStartSeason},
    Transition{Phase::RegularSeason, Phase::Postseason, kStartPostseason},
    Transition{Phase::Postseason, Phase::PostseasonWrap, kWrapPostseason},
    Transition{Phase::PostseasonWrap, Phase::ProgramInvestment, kStartInvestment},
    Transition{Phase::ProgramInvestment, Phase::RosterAttrition, kStartAttrition},
    Transition{Phase::RosterAttrition, Phase::Recruiting, kStartRecruiting},
    Transition{Phase::Recruiting, Phase::ClassRankings, kRankClasses},
    Transition{Phase::ClassRankings, Phase::Development, kStartDevelopment},
    Transition{Phase::Development, Phase::Preseason, kStartNextYear},
};

// Line i leaves phase i, and each line's target is the next line's start.
constexpr bool lines_follow_the_season() {
  for (std::size_t i = 0; i < kTransitions.size(); ++i) {
    if (static_cast<std::size_t>(kTransitions[i].from) != i) return false;
    if (kTransitions[i].to != kTransitions[(i + 1) % kTransitions.size()].from) return false;
  }
  return true;
}
static_assert(kTransitions.size() == 9, "one line per phase");
static_assert(lines_follow_the_season(), "the lines follow the phases in order");

}  // namespace

std::span<const Transition> advance_transitions() { return kTransitions; }

const Transition& transition_from(Phase from) {
  const auto i = static_cast<std::size_t>(from);
  // A value outside the table panics instead of reading past the array. Phase::Postseason, for
  // one, is 2 and gives the line to PostseasonWrap.
  if (i >= kTransitions.size()) panic("transition_from: not a phase");
  return kTransitions[i];
}

Result<void, AppError> run_steps(AdvanceRun& run, std::span<const AdvanceStep> steps) {
  for (const AdvanceStep& step : steps) {
    // The step's own error is passed on unchanged, without the step's name.
    if (auto r = step.run(run); !r) return r;
  }
  return {};
}

}  // namespace quill::app
