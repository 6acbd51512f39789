#include "app/advance/transitions.hpp"

#include <array>

#include "common/panic.hpp"

namespace quill::app {
namespace {

// The steps of each phase change, in order. Each area adds its steps to these lines.
constexpr std::array<AdvanceStep, 0> kStartSeason{};
constexpr std::array<AdvanceStep, 0> kStartPostseason{};
constexpr std::array<AdvanceStep, 0> kWrapPostseason{};
constexpr std::array<AdvanceStep, 0> kStartInvestment{};
constexpr std::array<AdvanceStep, 0> kStartAttrition{};
constexpr std::array<AdvanceStep, 0> kStartRecruiting{};
constexpr std::array<AdvanceStep, 0> kRankClasses{};
constexpr std::array<AdvanceStep, 0> kStartDevelopment{};
constexpr std::array<AdvanceStep, 0> kStartNextYear{};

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
  if (i >= kTransitions.size()) panic("transition_from: not a phase");
  return kTransitions[i];
}

Result<void, AppError> run_steps(SaveCall& call, std::span<const AdvanceStep> steps) {
  for (const AdvanceStep& step : steps) {
    if (auto r = step.run(call); !r) return r;
  }
  return {};
}

}  // namespace quill::app
