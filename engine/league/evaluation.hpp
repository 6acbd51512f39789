#pragma once
// How a head coach is judged: a season's score from the final NET percentile and the finish,
// the board's expectation and goal, the pace toward it, the skill-point rule and the facility
// multiplier of player growth.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "engine/league/enums.hpp"
#include "engine/ratings.hpp"

namespace quill {

enum class GoalKind : std::uint8_t { FinalFour, SweetSixteen, Tournament, Net };
enum class Pace : std::uint8_t { Ahead, OnTrack, Behind };
// How safe a coach's job is, from his security score.
enum class Security : std::uint8_t { Secure, Stable, HotSeat, Danger };
// What the board made of a season's grade.
enum class Verdict : std::uint8_t { Exceeded, Met, FellShort, Failed };

template <>
struct EnumNames<GoalKind> {
  static constexpr std::array<std::string_view, 4> names{"final_four", "sweet_sixteen", "tournament", "net"};
};
template <>
struct EnumNames<Pace> {
  static constexpr std::array<std::string_view, 3> names{"ahead", "on_track", "behind"};
};

template <>
struct EnumNames<Security> {
  static constexpr std::array<std::string_view, 4> names{"secure", "stable", "hot_seat", "danger"};
};
template <>
struct EnumNames<Verdict> {
  static constexpr std::array<std::string_view, 4> names{"exceeded", "met", "fell_short", "failed"};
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

// 60 and up secure, 35..59 stable, 15..34 hot seat, below 15 danger.
Security security_level(std::int64_t score);
// 8 and up exceeded, -4 up to 8 met, -12 up to -4 fell short, lower (or not a number) failed.
Verdict grade_verdict(double grade);

// What the board measures a coach against before the season's rank: today's prestige, or
// halfway back to the prestige he was hired at when the program has fallen since.
double expectation_basis(std::int64_t prestige, std::int64_t hire_prestige);

// A final NET rank as a percentile among the programs: 1 for the best, 0 for the last (and 0
// without a rank); 1 in a league of fewer than two.
double net_percentile(std::optional<std::int64_t> net_rank, std::int64_t programs);

// The recruiting judgement of a class ranked `class_rank` where `expected_rank` was expected:
// 4 log2(expected / actual), within -6..6 (ranks below 1 count as 1).
double recruiting_judgement(std::int64_t class_rank, std::int64_t expected_rank);

// Job security from the grades at the program, newest first (only the first four count, with
// weights 4, 3, 2, 1, always divided by 10), and the national titles won under the coach lately.
std::int32_t job_security(std::span<const double> grades_newest_first, std::int64_t titles);

// Skill points a grade earns the user's coach: round(grade / 2 + 7.5) within 0..15.
std::int32_t grade_skill_points(double grade);

// A coach's yearly chance to retire: one percentage point for every season past his tenth as a
// head coach, plus a base of 4 % for the league's original coaches and 1 % for the others.
double retirement_chance(std::int64_t year, std::int64_t debut, bool original);

// A coach's recent form: his latest season scores, newest first, weighted 5, 4, 3, 2, 1 over the
// first five and divided by the weights used; 0 without a score.
double weighted_recent_score(std::span<const double> scores_newest_first);

// The new skills, or none when an amount is negative, the amounts exceed the points, or a
// skill would reach 100.
std::optional<CoachSkills> can_spend_coach_points(const CoachSkills& skills, std::int32_t points,
                                                  const CoachSkills& amounts);

// Growth multiplier: the performance center drives the physical and defensive share of the
// position's weights, the practice facility the rest.
double facility_growth_multiplier(Position position, std::int32_t practice_level, std::int32_t performance_level);

}  // namespace quill
