#include "engine/recruiting/ai.hpp"

#include <algorithm>
#include <cmath>

#include "common/float_order.hpp"
#include "engine/math/exp.hpp"
#include "engine/recruiting/rounding.hpp"

namespace quill {
namespace {

constexpr double kChanceSlope = 1.7;  // a fixed constant, not the 2-star weight
constexpr double kOverfullFactor = 0.35;
constexpr std::int32_t kPositionTarget = 3;

struct PoolEntry {
  double value = 0.0;
  std::int64_t recruit_id = 0;
  std::size_t candidate = 0;
};

// The pool's order: ascending value, equal values by id descending, so the best is greatest.
bool ranks_below(const PoolEntry& a, const PoolEntry& b) {
  if (const int d = total_cmp(a.value, b.value); d != 0) return d < 0;
  return a.recruit_id > b.recruit_id;
}

double overfull_factor(std::int32_t gap) {
  return gap > 0 ? 1.0 : std::pow(kOverfullFactor, static_cast<double>(1 - static_cast<std::int64_t>(gap)));
}

}  // namespace

double win_chance(const TargetCandidate& c, std::uint32_t weeks_left, double v) {
  const auto margin =
      static_cast<std::int32_t>(static_cast<std::uint32_t>(c.interest) - static_cast<std::uint32_t>(c.rival_interest));
  const double w = margin >= 0 ? 1.0 : c.pitch_weight;
  const double scale = std::max(static_cast<double>(weeks_left) * v * w, 1.0);
  return 1.0 / (1.0 + math::exp(-kChanceSlope * static_cast<double>(margin) / scale));
}

std::vector<std::int64_t> ai_recruit_targets(std::span<const std::int64_t> kept,
                                             std::span<const TargetCandidate> candidates, std::uint32_t open_slots,
                                             std::uint32_t weeks_left, double v, const RecruitingAiParams& params) {
  // 1. how many targets it wants
  const std::size_t target_count = ceil_count(static_cast<double>(open_slots) * params.targets_per_slot);
  std::vector<double> chance(candidates.size());
  for (std::size_t i = 0; i < candidates.size(); ++i) chance[i] = win_chance(candidates[i], weeks_left, v);

  // 2. the kept targets that still have a chance, all of them
  std::vector<std::int64_t> result;
  std::vector<bool> taken(candidates.size(), false);
  std::array<std::uint32_t, kPositionCount> count{};
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const TargetCandidate& c = candidates[i];
    if (std::find(kept.begin(), kept.end(), c.recruit_id) == kept.end() || !(chance[i] >= params.min_win_chance)) {
      continue;
    }
    result.push_back(c.recruit_id);
    taken[i] = true;
    ++count[position_index(c.position)];
  }

  // 3-4. the fresh pool as a heap, best on top. repeat_factor^k is worked out once per k by
  // the same call, so each value is exactly what a fresh std::pow gives.
  std::vector<double> repeat_powers;
  auto repeat_power = [&](std::uint32_t k) {
    while (repeat_powers.size() <= k) {
      repeat_powers.push_back(std::pow(params.repeat_factor, static_cast<double>(repeat_powers.size())));
    }
    return repeat_powers[k];
  };
  auto value_of = [&](const TargetCandidate& c, double p, std::uint32_t at_position) {
    return p * p * c.need * params.star_weights[star_index(c.stars)] * repeat_power(at_position);
  };
  std::vector<PoolEntry> pool;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    if (taken[i] || !(chance[i] >= params.min_win_chance)) continue;
    const TargetCandidate& c = candidates[i];
    pool.push_back({value_of(c, chance[i], count[position_index(c.position)]), c.recruit_id, i});
  }
  std::make_heap(pool.begin(), pool.end(), ranks_below);

  // 5. lazy greedy: only the entry on top is revalued; the order is total (ids differ), so the
  // heap gives the same entries in the same order as a sorted pool would
  while (result.size() < target_count && !pool.empty()) {
    std::pop_heap(pool.begin(), pool.end(), ranks_below);
    PoolEntry top = pool.back();
    pool.pop_back();
    const TargetCandidate& c = candidates[top.candidate];
    top.value = value_of(c, chance[top.candidate], count[position_index(c.position)]);
    if (pool.empty() || !ranks_below(top, pool.front())) {
      result.push_back(top.recruit_id);
      ++count[position_index(c.position)];
      continue;
    }
    pool.push_back(top);
    std::push_heap(pool.begin(), pool.end(), ranks_below);
  }
  // 6. kept in candidate order, then the accepted in the order accepted
  return result;
}

std::vector<PlannedPitch> plan_ai_pitches(std::span<const std::int64_t> targets,
                                          std::span<const TargetCandidate> candidates,
                                          std::span<const StaffAllowance> staff, std::uint32_t weeks_left, double v,
                                          const RecruitingAiParams& params) {
  // 1. the open races score highest
  struct Scored {
    double score = 0.0;
    std::int64_t recruit_id = 0;
  };
  std::vector<Scored> scored;
  std::vector<std::int64_t> seen;
  for (const TargetCandidate& c : candidates) {
    if (std::find(targets.begin(), targets.end(), c.recruit_id) == targets.end()) continue;
    if (std::find(seen.begin(), seen.end(), c.recruit_id) != seen.end()) continue;
    seen.push_back(c.recruit_id);
    const double p = win_chance(c, weeks_left, v);
    scored.push_back({c.need * params.star_weights[star_index(c.stars)] * p * (1.0 - p), c.recruit_id});
  }
  // 2. scores descending, ties by id
  std::sort(scored.begin(), scored.end(), [](const Scored& a, const Scored& b) {
    if (const int d = total_cmp(a.score, b.score); d != 0) return d > 0;
    return a.recruit_id < b.recruit_id;
  });
  // 3. the best recruiters first, ties by id
  std::vector<StaffAllowance> coaches(staff.begin(), staff.end());
  std::stable_sort(coaches.begin(), coaches.end(), [](const StaffAllowance& a, const StaffAllowance& b) {
    if (a.recruiting != b.recruiting) return a.recruiting > b.recruiting;
    return a.coach_id < b.coach_id;
  });
  // 4. one pitch per recruit while pitches last
  std::vector<PlannedPitch> plan;
  std::size_t coach = 0;
  for (const Scored& s : scored) {
    while (coach < coaches.size() && coaches[coach].pitches == 0) ++coach;
    if (coach == coaches.size()) break;
    plan.push_back({s.recruit_id, coaches[coach].coach_id});
    --coaches[coach].pitches;
  }
  return plan;
}

double recommendation_weight(const TargetCandidate& c, std::int32_t group_need, std::int32_t position_gap,
                             const RecruitingAiParams& params) {
  const std::size_t s = star_index(c.stars);
  double base = 0.0;
  if (group_need > 0) base = 1.0 + 0.1 * static_cast<double>(group_need);
  else if (position_gap >= 0) base = params.surplus_values[s];
  return base * params.star_weights[s] * overfull_factor(position_gap);
}

double position_need(const BoardProgram& program, Position position,
                     const std::array<std::uint32_t, kPositionCount>& extra) {
  std::array<std::int64_t, kPositionCount> count{};
  for (std::size_t i = 0; i < kPositionCount; ++i) {
    count[i] = static_cast<std::int64_t>(program.roster_overalls[i].size()) + extra[i];
  }
  const std::size_t p = position_index(position);
  const auto gap = static_cast<std::int32_t>(std::clamp<std::int64_t>(kPositionTarget - count[p], INT32_MIN, INT32_MAX));
  // The groups: guards PG+SG, wings SF, bigs PF+C.
  std::int64_t n = 0;
  std::int64_t t = 0;
  switch (position) {
    case Position::PG:
    case Position::SG: n = count[0] + count[1]; t = 6; break;
    case Position::SF: n = count[2]; t = 3; break;
    case Position::PF:
    case Position::C: n = count[3] + count[4]; t = 6; break;
  }
  const double group = n >= t ? 0.1
                              : std::min(3.0 * static_cast<double>(t - n) / static_cast<double>(t) + 0.2, 1.0);
  return overfull_factor(gap) * group;
}

std::int32_t pitch_quality(std::uint8_t stars, std::int64_t prestige) {
  const std::int64_t floor = kStarPrestigeFloor[star_index(stars)];
  // Any shortfall past 59 points already gives the floor of 30; capping keeps the product small.
  const std::int64_t gap = prestige >= floor ? 0 : std::min<std::int64_t>(floor - std::max<std::int64_t>(prestige, -1000), 1000);
  return static_cast<std::int32_t>(std::max<std::int64_t>(100 - (12 * gap) / 10, 30));
}

}  // namespace quill
