#pragma once
// How a head coach is judged: a season's score from the final NET percentile and the finish,
// the board's expectation and goal, the pace toward it, the skill-point rule and the facility
// multiplier of player growth.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/league/enums.hpp"
#include "engine/ratings.hpp"

namespace quill {

enum class GoalKind : std::uint8_t { FinalFour, SweetSixteen, Tournament, Net };
enum class Pace : std::uint8_t { Ahead, OnTrack, Behind };

template <>
struct EnumNames<GoalKind> {
  static constexpr std::array<std::string_view, 4> names{"final_four", "sweet_sixteen", "tournament", "net"};
};
template <>
struct EnumNames<Pace> {
  static constexpr std::array<std::string_view, 3> names{"ahead", "on_track", "behind"};
};

struct MandateGoal {
  GoalKind kind = GoalKind::FinalFour;
  std::uint32_t net = 1;
  friend bool operator==(const MandateGoal&, const MandateGoal&) = default;
};

struct CoachSkills {
  std::int32_t recruiting = 0;
  std::int32_t scouting = 0;
  std::int32_t development = 0;
  friend bool operator==(const CoachSkills&, const CoachSkills&) = default;
};

// The season-score bonus of a finish (0 for none up to 24 for a title).
double finish_bonus(Finish finish);

// The bonus of a rank against the national field: 12 inside f/16 down to 1 inside 1.5 f.
double field_rank_bonus(std::int64_t rank, std::uint32_t field);

// The shared rank step: a curve of the rank's percentile plus a bonus against the field, at most 99.
double rank_score(std::int64_t rank, std::int64_t programs, std::uint32_t field);

// min(75 x clamp(p, 0, 1)^1.8 + 15 + the finish bonus, 99).
double season_score(double percentile, Finish finish);

double evaluation_points(double baseline, std::int64_t rank, std::int64_t programs, std::uint32_t field);
MandateGoal mandate_goal(double expectation, std::int64_t programs, std::uint32_t field);
Pace mandate_pace(std::int64_t current_rank, std::int64_t programs, std::uint32_t field, double expectation);

// The new skills, or none when an amount is negative, the amounts exceed the points, or a
// skill would reach 100.
std::optional<CoachSkills> can_spend_coach_points(const CoachSkills& skills, std::int32_t points,
                                                  const CoachSkills& amounts);

// Growth multiplier: the performance center drives the physical and defensive share of the
// position's weights, the practice facility the rest.
double facility_growth_multiplier(Position position, std::int32_t practice_level, std::int32_t performance_level);

}  // namespace quill
