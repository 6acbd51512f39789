#pragma once
// What a coach's three ratings give his program each week and season: recruiting pitches,
// scouting reports and training picks.
#include <cstdint>

namespace quill {

// 1 + floor(min(max(recruiting, 0), 100) x 121 / 4096): 1 to 3 pitches a week.
std::int32_t staff_pitches(std::int64_t recruiting);
// 1 + floor(min(max(scouting, 0), 100) x 41 / 2048): 1 to 3 scouting reports a week.
std::int32_t staff_scouts(std::int64_t scouting);
// 1 + floor(max(development, 0) / 25): training picks a season.
std::int32_t staff_picks(std::int64_t development);

}  // namespace quill
