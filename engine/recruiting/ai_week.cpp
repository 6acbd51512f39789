/*
 * Works out per-coach pitch counts, one random pitch gain and each recruit's two leading programs,
 * as three calculations that share no state.
 */
#include "engine/recruiting/ai_week.hpp"

#include <algorithm>

#include "engine/recruiting/rounding.hpp"

namespace quill {

std::vector<StaffAllowance> ai_staff_allowances(std::span<const BoardCoach> staff, std::uint32_t head_bonus) {
  std::vector<StaffAllowance> out;
  out.reserve(staff.size());
  for (std::size_t i = 0; i < staff.size(); ++i) {
    // Integer division makes steps: ratings 0 to 33 earn 1 pitch, 34 to 67 earn 2, and 68 or more
    // earn 3.
    const std::uint32_t base = 1 + std::min<std::uint32_t>(staff[i].recruiting, 100) / 34;
    out.push_back({staff[i].coach_id, staff[i].recruiting, base + (i == 0 ? head_bonus : 0)});
  }
  return out;
}

std::int32_t draw_ai_pitch_gain(double x, Rng& rng) {
  const double u1 = rng.uniform();
  const double u2 = rng.uniform();
  const std::int32_t gain = round_i32(0.4 * x + (u1 + u2) * (1.6 * x - 0.4 * x) * 0.5);
  return std::max(gain, 0);
}

std::vector<InterestLeaders> interest_leaders(const InterestMatrix& interest) {
  std::vector<InterestLeaders> out(interest.size());
  for (std::size_t r = 0; r < interest.size(); ++r) {
    InterestLeaders& l = out[r];
    for (std::size_t c = 0; c < interest[r].size(); ++c) {
      const std::int32_t v = interest[r][c];
      // Both tests are strict, so INT32_MIN never takes a place and a lone program leaves
      // second_column empty; interests 5, 8, 8 give columns 1 and 2.
      if (v > l.best) {
        l.second = l.best;
        l.second_column = l.best_column;
        l.best = v;
        l.best_column = c;
      } else if (v > l.second) {
        l.second = v;
        l.second_column = c;
      }
    }
  }
  return out;
}

}  // namespace quill
