// The season advance's table: one line per phase change, steps run in their order and the
// first failure ends the run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/advance/transitions.hpp"
#include "tests/app/db_fixtures.hpp"

namespace quill::app {
namespace {

// The walk starts at the first line's phase and follows each `to` through nine lookups. Ending
// back on preseason with eight other phases between shows a single closed cycle, with no phase
// skipped or visited twice.
TEST(AdvanceTransitions, OneLineLeavesEachPhaseAndTheYearComesRound) {
  const auto lines = advance_transitions();
  ASSERT_EQ(lines.size(), 9u);
  std::string walk = std::string(phase_name(lines[0].from));
  Phase at = lines[0].from;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Looked up by the current phase, not by index i, so the chain is followed through the same
    // lookup whatever the order of the later lines.
    const Transition& t = transition_from(at);
    EXPECT_EQ(t.from, at);
    at = t.to;
    walk += " > " + std::string(phase_name(at));
  }
  EXPECT_EQ(walk,
            "preseason > regular_season > postseason > postseason_wrap > program_investment > roster_attrition > "
            "recruiting > class_rankings > development > preseason");
}

// The steps receive only the AdvanceRun, so they log their calls here. It must be cleared before
// each run, or the second check would see a, c, a, b.
std::vector<std::string> ran;
Result<void, AppError> step_a(AdvanceRun&) { ran.push_back("a"); return {}; }
Result<void, AppError> step_b(AdvanceRun&) { ran.push_back("b"); return unexpected(AppError::refusal("b refused")); }
Result<void, AppError> step_c(AdvanceRun&) { ran.push_back("c"); return {}; }

TEST(AdvanceTransitions, StepsRunInOrderUntilTheFirstFailure) {
  db::Connection c = testing_db::memory_save(testing_db::kGameRow);
  // The connection moves into the save, so from here on it is reached as save.connection, not c.
  OpenSave save{"x", {}, {}, {}, std::move(c)};
  GameRow row;
  SaveCall call{save, save.connection, row};
  AdvanceRun run{call, {}, {}};
  const AdvanceStep all_ok[] = {{"a", step_a}, {"c", step_c}};
  const AdvanceStep failing[] = {{"a", step_a}, {"b", step_b}, {"c", step_c}};
  ran.clear();
  EXPECT_TRUE(run_steps(run, all_ok));
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "c"}));
  ran.clear();
  auto r = run_steps(run, failing);
  ASSERT_FALSE(r);
  EXPECT_EQ(format_app_error(r.error()), "b refused");
  // b logs itself before refusing, so it is listed; the missing c shows that the run stopped
  // there.
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
}

}  // namespace
}  // namespace quill::app
