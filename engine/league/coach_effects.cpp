#include "engine/league/coach_effects.hpp"

#include <algorithm>

#include "engine/league/staff.hpp"

namespace quill {

namespace {

constexpr std::int64_t kTopRating = 99;

std::int64_t clamped(std::int64_t v) { return std::clamp<std::int64_t>(v, 0, 100); }

// The first level L with v < L <= 99 whose tier is above v's. Tiers are steps of `step` from
// 0, so the next step above the (clamped) rating is the only candidate.
std::optional<std::int32_t> next_step(std::int64_t v, std::int64_t tier_base, std::int64_t step) {
  if (v >= kTopRating) return std::nullopt;
  const std::int64_t level = (tier_base / step + 1) * step;
  if (level > kTopRating || level <= v) return std::nullopt;
  return static_cast<std::int32_t>(level);
}

}  // namespace

CoachEffects coach_effects(std::int32_t recruiting, std::int32_t scouting, std::int32_t development) {
  CoachEffects e;
  e.pitches = staff_pitches(recruiting);
  e.budget = static_cast<std::int32_t>(20 + clamped(recruiting) / 5);
  e.scouts = staff_scouts(scouting);
  e.picks = staff_picks(development);
  e.next = {next_step(recruiting, clamped(recruiting), 34), next_step(scouting, clamped(scouting), 50),
            next_step(development, std::max<std::int64_t>(development, 0), 25)};
  return e;
}

}  // namespace quill
