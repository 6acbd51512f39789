#pragma once
// What a coach's three ratings give his program each week and season: recruiting pitches,
// scouting reports and training picks.
#include <cstdint>
#include <span>

namespace quill {

// 1 + floor(min(max(recruiting, 0), 100) x 121 / 4096): 1 to 3 pitches a week.
std::int32_t staff_pitches(std::int64_t recruiting);
// 1 + floor(min(max(scouting, 0), 100) x 41 / 2048): 1 to 3 scouting reports a week.
std::int32_t staff_scouts(std::int64_t scouting);
// 1 + floor(max(development, 0) / 25): training picks a season.
std::int32_t staff_picks(std::int64_t development);
// The training picks of a whole staff in a preseason: staff_picks summed over its coaches
// (none without coaches).
std::int32_t max_training_picks(std::span<const std::int32_t> developments);

// What a coach asks to be paid, from the mean of his three ratings: 90,000 dollars at a mean
// of 40, doubling every 12.5 points, within 40,000..8,000,000, in whole thousands.
std::int64_t asking_salary(double mean_rating);

}  // namespace quill
