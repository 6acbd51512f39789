#pragma once
// The user's staff choosing targets as every other program's staff does: the expected gain of
// a standard pitch, the weeks left and the program's open places around the model's targeting.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/recruiting/board.hpp"
#include "engine/recruiting/ai.hpp"

namespace quill::app {

// The gain of one standard pitch by a coach rated 50 for the save's seed.
double standard_pitch_gain(std::int64_t seed);
// 5 - the recruiting week, at least 0.
std::uint32_t weeks_left_in_pitching(std::int32_t week);

std::vector<std::int64_t> staff_targets(const RecruitingBoard& board, std::size_t column,
                                        const std::vector<std::int64_t>& current,
                                        const std::vector<TargetCandidate>& candidates, std::int32_t week);

}  // namespace quill::app
