/*
 * Runs the shared AI targeting for one column of the board, supplying the program's open places,
 * the weeks left and a standard pitch gain taken from the board's seed.
 */
#include "app/recruiting/staff_targets.hpp"

#include <algorithm>

#include "engine/recruiting/pitch.hpp"

namespace quill::app {
namespace {
constexpr std::size_t kStandardCoach = 50;
}  // namespace

double standard_pitch_gain(std::int64_t seed) {
  return pitch_value_table(static_cast<std::uint64_t>(seed))[kStandardCoach];
}

// Week 1 gives 4 and week 4 gives 1. The clamp comes before the cast, so week 6 gives 0 instead of
// wrapping to a huge unsigned number.
std::uint32_t weeks_left_in_pitching(std::int32_t week) { return static_cast<std::uint32_t>(std::max(5 - week, 0)); }

std::vector<std::int64_t> staff_targets(const RecruitingBoard& board, std::size_t column,
                                        const std::vector<std::int64_t>& current,
                                        const std::vector<TargetCandidate>& candidates, std::int32_t week) {
  return ai_recruit_targets(current, candidates, open_roster_places(board.programs[column]),
                            weeks_left_in_pitching(week), standard_pitch_gain(board.seed), RecruitingAiParams{});
}

}  // namespace quill::app
