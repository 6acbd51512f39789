#pragma once
// The recruiting of the programs the user does not coach: which recruits a program pursues,
// how its coaches spend their weekly pitches on them, and what a recruit is worth when its
// likely signings are projected. Pure: no save data, no random draws.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/ratings.hpp"
#include "engine/recruiting/board.hpp"

namespace quill {

struct RecruitingAiParams {
  double targets_per_slot = 2.0;  // targets wanted per open roster slot
  double min_win_chance = 0.25;   // pursued only while the program's chance is at least this
  std::array<double, 5> star_weights = {1.0, 1.7, 2.7, 4.2, 6.5};  // by stars 1..5
  double repeat_factor = 0.5;  // per target already chosen at the same position
  std::array<double, 5> surplus_values = {0.0, 0.0, 0.2, 0.35, 0.5};  // when his group needs nobody
};

// The prestige a program needs before its pitches reach a recruit at full strength, by stars 1..5.
inline constexpr std::array<std::int64_t, 5> kStarPrestigeFloor = {0, 15, 35, 55, 75};

// Stars 0 count as 1 and above 5 as 5: the index 0..4 into the tables by stars.
constexpr std::size_t star_index(std::uint8_t stars) {
  return stars == 0 ? 0 : (stars > 5 ? 4 : static_cast<std::size_t>(stars) - 1);
}

// One recruit as one program sees him.
struct TargetCandidate {
  std::int64_t recruit_id = 0;
  Position position = Position::PG;
  double need = 0.0;          // position_need for this program
  double pitch_weight = 1.0;  // how well its pitches reach him; used only while it trails
  std::int32_t interest = 0;  // his interest in this program
  std::int32_t rival_interest = 0;  // his highest interest in any other program
  std::uint8_t stars = 0;
};

// One coach with his weekly pitches.
struct StaffAllowance {
  std::int64_t coach_id = 0;
  std::uint8_t recruiting = 0;
  std::uint32_t pitches = 0;
};

struct PlannedPitch {
  std::int64_t recruit_id = 0;
  std::int64_t coach_id = 0;
  friend bool operator==(const PlannedPitch&, const PlannedPitch&) = default;
};

// 1 / (1 + exp(-1.7 x margin / max(weeks_left x v x w, 1))), w = 1 when leading, else pitch_weight.
// v is the expected gain of one standard pitch by a coach rated 50.
double win_chance(const TargetCandidate& c, std::uint32_t weeks_left, double v);

// The kept targets still worth pursuing in candidate order, then fresh ones by a lazy greedy
// over chance² x need x star weight x repeat_factor^(targets at his position).
std::vector<std::int64_t> ai_recruit_targets(std::span<const std::int64_t> kept,
                                             std::span<const TargetCandidate> candidates, std::uint32_t open_slots,
                                             std::uint32_t weeks_left, double v, const RecruitingAiParams& params);

// At most one pitch per target, the most open races first, the best recruiters' pitches first.
std::vector<PlannedPitch> plan_ai_pitches(std::span<const std::int64_t> targets,
                                          std::span<const TargetCandidate> candidates,
                                          std::span<const StaffAllowance> staff, std::uint32_t weeks_left, double v,
                                          const RecruitingAiParams& params);

// The worth of a recruit in a projection of signings, from the need of his position group and
// the gap at his position (players missing; negative when overfull).
double recommendation_weight(const TargetCandidate& c, std::int32_t group_need, std::int32_t position_gap,
                             const RecruitingAiParams& params);

// How much the program needs a player at `position`: its board roster plus `extra` signings.
// Never 0.
double position_need(const BoardProgram& program, Position position,
                     const std::array<std::uint32_t, kPositionCount>& extra);

// The percentage (30..100) of full strength its pitches have on a recruit of these stars:
// 1.2 percent off for every prestige point short of the floor.
std::int32_t pitch_quality(std::uint8_t stars, std::int64_t prestige);

}  // namespace quill
