#pragma once
// What a coach's three ratings give his program each week and season: recruiting pitches,
// scouting reports and training picks.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/league/budget.hpp"
#include "engine/league/enums.hpp"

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
// What a head coach is paid, from the same mean: 200,000 dollars at a mean of 38, doubling every
// 7 points, within the same bounds, in whole thousands. The world's first salaries and every
// head coach the carousel hires take it.
std::int64_t head_coach_salary(double mean_rating);

// How many assistants an AI program of the persona wants and the share of its margin it spends
// on hiring them: builder 4 and 0.15, win_now 5 and 0.25, frugal 3 and 0.10.
struct StaffPlan {
  std::int64_t staff_size = 3;
  double hiring_share = 0.10;
};
StaffPlan staff_plan(Persona persona);

// What an AI program has to spend on staff: the year's income lines less its costs (the
// university grant and the allocations do not count).
std::int64_t staff_margin(const Budget& books);

// A coach as the staff moves weigh him: the mean of his three ratings and his pay (what he
// earns on a staff, what he asks on the market).
struct StaffEntry {
  std::int64_t id = 0;
  double mean = 0.0;
  std::int64_t salary = 0;
  friend bool operator==(const StaffEntry&, const StaffEntry&) = default;
};

struct StaffMoves {
  std::vector<std::int64_t> releases;  // in the order they leave
  std::vector<StaffEntry> hires;       // market entries, in the order they join
  friend bool operator==(const StaffMoves&, const StaffMoves&) = default;
};

// One AI program's moves against the market (best first): losing money, it lets its dearest
// assistants go down to three; otherwise it hires the best affordable free agents within a
// share of its margin up to the staff size it wants, then trades its weakest assistant once
// for a free agent at least 8 points better whose extra pay the rest of that budget covers.
StaffMoves plan_staff_moves(std::int64_t margin, const StaffPlan& plan, std::span<const StaffEntry> staff,
                            std::span<const StaffEntry> market);

}  // namespace quill
