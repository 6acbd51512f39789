/*
 * Turns ranks, finishes and grades into the numbers and verdicts a head coach is judged by.
 * rank_score is the shared step: evaluation_points, mandate_goal and mandate_pace score a rank
 * through it, so a change to its curve moves the board's goal and the pace together. season_score
 * puts a percentile, such as net_percentile gives, on the same curve but adds the finish bonus in
 * place of the field bonus. The functions keep no state between calls.
 */
#include "engine/league/evaluation.hpp"

#include <algorithm>
#include <cmath>

#include "common/float_order.hpp"
#include "engine/league/facility_rows.hpp"

namespace quill {

double finish_bonus(Finish finish) {
  // Indexed by the numeric value of Finish, so the entries must stay in the enum's order and a new
  // finish needs an entry here.
  static constexpr std::array<double, 10> kBonus = {0, 0, 2, 4, 6, 9, 12, 15, 19, 24};
  return kBonus[static_cast<std::size_t>(finish)];
}

double field_rank_bonus(std::int64_t rank, std::uint32_t field) {
  const double r = static_cast<double>(rank), f = static_cast<double>(field);
  // The narrowest band is tested first, so a rank takes its best bonus. In a field of 68, ranks 1
  // to 4 earn 12 (68 / 16 = 4.25), 5 to 8 earn 9, and 69 to 102 still earn 1.
  if (r <= f / 16.0) return 12;
  if (r <= f / 8.0) return 9;
  if (r <= f / 4.0) return 7;
  if (r <= f / 2.0) return 5;
  if (r <= f) return 3;
  if (r <= 1.5 * f) return 1;
  return 0;
}

double rank_score(std::int64_t rank, std::int64_t programs, std::uint32_t field) {
  double q = 1.0;
  if (programs >= 2) {
    q = 1.0 - static_cast<double>(std::max<std::int64_t>(rank - 1, 0)) / static_cast<double>(programs - 1);
  }
  // A rank beyond the number of programs would make q negative, and a negative base with a
  // fractional exponent gives NaN. Rank 51 of 101 has q = 0.5, so the curve gives about 36.5; a
  // field of 68 adds 3.
  q = std::clamp(q, 0.0, 1.0);
  const double curve = std::min(75.0 * std::pow(q, 1.8) + 15.0, 99.0);
  const double bonus = field_rank_bonus(rank, field);
  return std::min(curve + bonus, 99.0);
}

double season_score(double percentile, Finish finish) {
  const double p = std::clamp(percentile, 0.0, 1.0);
  return std::min(75.0 * std::pow(p, 1.8) + 15.0 + finish_bonus(finish), 99.0);
}

double evaluation_points(double baseline, std::int64_t rank, std::int64_t programs, std::uint32_t field) {
  return (rank_score(rank, programs, field) + baseline) / 2.0;
}

MandateGoal mandate_goal(double expectation, std::int64_t programs, std::uint32_t field) {
  const std::int64_t n = std::max<std::int64_t>(programs, 1);
  std::int64_t found = 0;
  // Walks up from the last rank. The score never rises as the rank gets worse, so the first hit is
  // the worst rank that still meets the expectation.
  for (std::int64_t r = n; r >= 2; --r) {
    if (rank_score(r, programs, field) >= expectation) {
      found = r;
      break;
    }
  }
  // Rank 1 is not tested: when no rank from 2 down is enough, the goal is simply to be first.
  if (found == 0) return MandateGoal{GoalKind::FinalFour, 1};
  const auto as_rank = [](std::int64_t v) { return static_cast<std::uint32_t>(std::clamp<std::int64_t>(v, 0, UINT32_MAX)); };
  if (found < 5) return MandateGoal{GoalKind::FinalFour, as_rank(found)};
  if (found <= std::min<std::int64_t>(field, 16)) return MandateGoal{GoalKind::SweetSixteen, as_rank(found)};
  if (found <= static_cast<std::int64_t>(field)) return MandateGoal{GoalKind::Tournament, as_rank(found)};
  // Rounds up to a multiple of five, the easier side, but not past the last program: 71 becomes
  // 75, or 73 in a league of 73.
  const std::int64_t rounded = std::min<std::int64_t>((found + 4) / 5 * 5, n);
  return MandateGoal{GoalKind::Net, as_rank(rounded)};
}

Pace mandate_pace(std::int64_t current_rank, std::int64_t programs, std::uint32_t field, double expectation) {
  const double d = rank_score(current_rank, programs, field) - expectation;
  // Both bounds are strict, so a gap of exactly 4 points either way is still on track.
  if (d > 4.0) return Pace::Ahead;
  if (d < -4.0) return Pace::Behind;
  return Pace::OnTrack;
}

Security security_level(std::int64_t score) {
  if (score >= 60) return Security::Secure;
  if (score >= 35) return Security::Stable;
  if (score >= 15) return Security::HotSeat;
  return Security::Danger;
}

Verdict grade_verdict(double grade) {
  if (grade >= 8.0) return Verdict::Exceeded;
  if (grade >= -4.0) return Verdict::Met;
  if (grade >= -12.0) return Verdict::FellShort;
  return Verdict::Failed;  // also a grade that is not a number
}

double expectation_basis(std::int64_t prestige, std::int64_t hire_prestige) {
  const double halfway = static_cast<double>(prestige + hire_prestige) * 0.5;
  // A coach who lifted the program is held to today's level: hired at 80 and now at 60 gives 70,
  // hired at 60 and now at 80 gives 80.
  return std::max(static_cast<double>(prestige), halfway);
}

double net_percentile(std::optional<std::int64_t> net_rank, std::int64_t programs) {
  // Tested before the league size, so a missing rank gives 0 even in a league of one.
  if (!net_rank) return 0.0;
  if (programs < 2) return 1.0;
  return 1.0 - static_cast<double>(std::max<std::int64_t>(*net_rank - 1, 0)) / static_cast<double>(programs - 1);
}

double recruiting_judgement(std::int64_t class_rank, std::int64_t expected_rank) {
  const double c = static_cast<double>(std::max<std::int64_t>(class_rank, 1));
  const double e = static_cast<double>(std::max<std::int64_t>(expected_rank, 1));
  // Being twice as good as expected is worth 4 points: 20th expected and 10th reached gives 4,
  // while 10th expected and 40th reached gives -8, cut to -6.
  return std::clamp(4.0 * std::log2(e / c), -6.0, 6.0);
}

std::int32_t job_security(std::span<const double> grades_newest_first, std::int64_t titles) {
  static constexpr std::array<double, 4> kWeights = {4, 3, 2, 1};
  double w = 0.0;
  for (std::size_t i = 0; i < grades_newest_first.size() && i < kWeights.size(); ++i) {
    w += kWeights[i] * grades_newest_first[i];
  }
  // The fixed divisor makes a short record count for less: a single grade of 10 gives 60, four of
  // them give 75.
  const double s = 50.0 + 2.5 * w / 10.0 + 10.0 * static_cast<double>(titles);
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(round_half_away(s), 0, 100));
}

std::int32_t grade_skill_points(double grade) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(round_half_away(grade / 2.0 + 7.5), 0, 15));
}

double retirement_chance(std::int64_t year, std::int64_t debut, bool original) {
  const double base = original ? 0.04 : 0.01;
  // The debut year is season one, so the tenth season falls at debut + 9 and adds nothing; five
  // years later an original coach stands at 0.05 + 0.04 = 0.09.
  const double past_tenth = static_cast<double>(std::max<std::int64_t>(0, year - debut - 9));
  return std::min(1.0, 0.01 * past_tenth + base);
}

double weighted_recent_score(std::span<const double> scores_newest_first) {
  static constexpr std::array<double, 5> kWeights = {5, 4, 3, 2, 1};
  double sum = 0.0, weights = 0.0;
  for (std::size_t i = 0; i < scores_newest_first.size() && i < kWeights.size(); ++i) {
    sum += kWeights[i] * scores_newest_first[i];
    weights += kWeights[i];
  }
  // Unlike job_security, this divides by the weights used, so a short record is not pulled toward
  // zero: 80 then 60 gives 640 / 9, about 71.1.
  return weights > 0.0 ? sum / weights : 0.0;
}

std::optional<CoachSkills> can_spend_coach_points(const CoachSkills& skills, std::int32_t points,
                                                  const CoachSkills& amounts) {
  // Without this test, a negative amount could pay for a raise in another skill.
  if (amounts.recruiting < 0 || amounts.scouting < 0 || amounts.development < 0) return std::nullopt;
  // Summed in 64 bits, since three large 32-bit amounts could overflow and slip under the points.
  const std::int64_t total = std::int64_t{amounts.recruiting} + amounts.scouting + amounts.development;
  if (total > points) return std::nullopt;
  const std::int64_t r = std::int64_t{skills.recruiting} + amounts.recruiting;
  const std::int64_t s = std::int64_t{skills.scouting} + amounts.scouting;
  const std::int64_t d = std::int64_t{skills.development} + amounts.development;
  // A skill already at 100 or more blocks the whole purchase, even when nothing is added to it.
  if (r >= 100 || s >= 100 || d >= 100) return std::nullopt;
  return CoachSkills{static_cast<std::int32_t>(r), static_cast<std::int32_t>(s), static_cast<std::int32_t>(d)};
}

double facility_growth_multiplier(Position position, std::int32_t practice_level, std::int32_t performance_level) {
  const auto& w = position_weights(position);
  std::int32_t physical = 0;
  // Relies on the order of the ratings: all from off_rebound on count toward the performance
  // center. The division below takes the weights as parts of 100, so a share of 40 with
  // performance level 5 and practice level 2 gives 0.4 x 1.24 + 0.6 x 1.0 = 1.096.
  for (std::size_t i = rating::off_rebound; i < kRatingCount; ++i) physical += w[i];
  const double x = static_cast<double>(physical) / 100.0;
  return x * facility_growth_factor(performance_level) + (1.0 - x) * facility_growth_factor(practice_level);
}

}  // namespace quill
