#pragma once
// What a set of the three coaching ratings buys: pitches and the pitch budget, scoutings and
// training picks, and the next rating level at which each of the three counts goes up.
#include <array>
#include <cstdint>
#include <optional>

namespace quill {

struct CoachEffects {
  std::int32_t pitches = 1;  // 1 + floor(clamp(recruiting, 0, 100) / 34)
  std::int32_t budget = 20;  // 20 + floor(clamp(recruiting, 0, 100) / 5)
  std::int32_t scouts = 1;   // 1 + floor(clamp(scouting, 0, 100) / 50)
  std::int32_t picks = 1;    // 1 + floor(max(development, 0) / 25)
  // Recruiting, scouting, development: the smallest level up to 99 above the rating at which
  // its count grows; none from 99 or when no level below 100 adds one.
  std::array<std::optional<std::int32_t>, 3> next{};
  friend bool operator==(const CoachEffects&, const CoachEffects&) = default;
};

CoachEffects coach_effects(std::int32_t recruiting, std::int32_t scouting, std::int32_t development);

}  // namespace quill
