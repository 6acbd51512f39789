/*
 * Checks how a season is judged and what follows from it for the coach. Ranks and finishes become
 * scores, scores are compared with an expectation to give a goal and a pace, and grades lead to a
 * verdict, job security and skill points. Coach skills, facility growth, retirement and pay are
 * tested on their own. Where a result has a floor, a cap or a threshold, the cases sit on it or
 * just beside it.
 */
#include "engine/league/evaluation.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "engine/league/staff.hpp"

namespace quill {
namespace {

TEST(Evaluation, SeasonScore) {
  EXPECT_DOUBLE_EQ(season_score(1.0, Finish::Champion), 99.0);
  EXPECT_DOUBLE_EQ(season_score(0.0, Finish::None), 15.0);
  EXPECT_DOUBLE_EQ(season_score(1.5, Finish::None), 90.0);
  EXPECT_DOUBLE_EQ(season_score(-1.0, Finish::FinalFour), 30.0);
}

// For a field of 68 the lower edges fall at a quarter, a half, the whole and one and a half times
// the field: 17, 34, 68 and 102. Both ends of each band are tested, so an edge moved by one rank
// fails.
TEST(Evaluation, RankBonusAgainstTheField) {
  struct Case { std::int64_t from, to; double bonus; } cases[] = {
      {1, 4, 12}, {5, 8, 9}, {9, 17, 7}, {18, 34, 5}, {35, 68, 3}, {69, 102, 1}, {103, 400, 0}};
  for (const auto& c : cases)
    for (std::int64_t r = c.from; r <= c.to; ++r) EXPECT_DOUBLE_EQ(field_rank_bonus(r, 68), c.bonus) << r;
  // The curve and the bonus together are capped at 99; the last rank scores the curve's floor.
  EXPECT_DOUBLE_EQ(rank_score(1, 365, 68), 99.0);
  EXPECT_DOUBLE_EQ(rank_score(365, 365, 68), 15.0);
  // A league of one has no distance between first and last rank, so it must score as the best rank
  // and not divide by zero.
  EXPECT_DOUBLE_EQ(rank_score(1, 1, 68), 99.0);
}

TEST(Evaluation, MandateGoalAndPace) {
  // No rank can score 200, so the goal falls back to the best rank, 1.
  EXPECT_EQ(mandate_goal(200.0, 365, 68), (MandateGoal{GoalKind::FinalFour, 1}));
  const MandateGoal low = mandate_goal(20.0, 363, 68);
  EXPECT_EQ(low.kind, GoalKind::Net);
  EXPECT_EQ(low.net % 5, 0u);
  // Weak goals are rounded to multiples of 5, and 363 is not one: rounding up past it would ask
  // for rank 365 among 363 programs.
  EXPECT_LE(low.net, 363u);
  // A tiny league: the rounded rank never passes the number of programs.
  EXPECT_LE(mandate_goal(0.0, 8, 68).net, 8u);
  const double e = rank_score(20, 365, 68);
  EXPECT_EQ(mandate_pace(20, 365, 68, e + 4.0), Pace::OnTrack);
  EXPECT_EQ(mandate_pace(20, 365, 68, e - 4.0), Pace::OnTrack);
  // Pace compares the score of the current rank with the expectation. A gap of exactly 4 is still
  // on track, and a lower expectation means the team is ahead.
  EXPECT_EQ(mandate_pace(20, 365, 68, e - 4.5), Pace::Ahead);
  EXPECT_EQ(mandate_pace(20, 365, 68, e + 4.5), Pace::Behind);
  // The goal is the worst rank whose score still meets the expectation.
  const MandateGoal g = mandate_goal(rank_score(12, 365, 68), 365, 68);
  EXPECT_EQ(g, (MandateGoal{GoalKind::SweetSixteen, 12}));
  EXPECT_EQ(mandate_goal(rank_score(40, 365, 68), 365, 68), (MandateGoal{GoalKind::Tournament, 40}));
  // Ranks 1 to 4 all reach the cap of 99, so the worst of them is the goal.
  EXPECT_EQ(mandate_goal(99.0, 365, 68), (MandateGoal{GoalKind::FinalFour, 4}));
  EXPECT_EQ(mandate_goal(rank_score(6, 365, 68), 365, 68), (MandateGoal{GoalKind::SweetSixteen, 6}));
  EXPECT_DOUBLE_EQ(evaluation_points(50.0, 20, 365, 68), (rank_score(20, 365, 68) + 50.0) / 2.0);
}

TEST(Evaluation, CoachPoints) {
  const CoachSkills s{95, 50, 50};
  EXPECT_EQ(can_spend_coach_points(s, 10, {4, 3, 3}), (CoachSkills{99, 53, 53}));
  // The costs add up to the 10 points available, but 95 + 5 passes the limit of 99, so the whole
  // request is refused rather than cut down.
  EXPECT_FALSE(can_spend_coach_points(s, 10, {5, 3, 2}));
  EXPECT_FALSE(can_spend_coach_points(s, 10, {6, 3, 2}));
  // A negative share is refused; otherwise points could be moved from one skill to another.
  EXPECT_FALSE(can_spend_coach_points(s, 10, {-1, 0, 0}));
  EXPECT_EQ(can_spend_coach_points(s, 0, {0, 0, 0}), s);
}

TEST(Evaluation, FacilityGrowthMultiplier) {
  for (Position p : kPositions) EXPECT_DOUBLE_EQ(facility_growth_multiplier(p, 2, 2), 1.0);
  // Level 2 is neutral and a level is worth 0.08, so level 0 gives 0.84 and level 5 gives 1.24.
  // The first level weighs 0.44 for a C and the second 0.56. Levels above 5 count as 5.
  EXPECT_NEAR(facility_growth_multiplier(Position::C, 0, 5), 0.56 * 1.24 + 0.44 * 0.84, 1e-12);
  EXPECT_DOUBLE_EQ(facility_growth_multiplier(Position::PG, 9, 9), facility_growth_multiplier(Position::PG, 5, 5));
  const double shares[] = {0.38, 0.44, 0.48, 0.50, 0.56};
  for (Position p : kPositions)  // performance alone at level 3 adds 0.08 x the physical share
    EXPECT_NEAR(facility_growth_multiplier(p, 2, 3) - 1.0, 0.08 * shares[position_index(p)], 1e-12);
}

// Thresholds belong to the better side: 60 is still Secure and -4.0 still Met. NaN is not greater
// than or equal to anything, so it drops through to Failed.
TEST(Evaluation, SecurityLevelsAndVerdicts) {
  const std::pair<std::int64_t, Security> levels[] = {{100, Security::Secure}, {60, Security::Secure},
                                                      {59, Security::Stable},  {35, Security::Stable},
                                                      {34, Security::HotSeat}, {15, Security::HotSeat},
                                                      {14, Security::Danger},  {-3, Security::Danger}};
  for (const auto& [score, level] : levels) EXPECT_EQ(security_level(score), level) << score;
  const std::pair<double, Verdict> verdicts[] = {{8.0, Verdict::Exceeded},   {7.99, Verdict::Met},
                                                 {-4.0, Verdict::Met},       {-4.01, Verdict::FellShort},
                                                 {-12.0, Verdict::FellShort}, {-12.01, Verdict::Failed},
                                                 {std::nan(""), Verdict::Failed}};
  for (const auto& [grade, verdict] : verdicts) EXPECT_EQ(grade_verdict(grade), verdict) << grade;
  EXPECT_EQ(enum_name(Security::HotSeat), "hot_seat");
  EXPECT_EQ(enum_name(Verdict::FellShort), "fell_short");
}

TEST(Evaluation, TheBoardsBasisAndTheSeasonsJudgement) {
  // Fallen since the hire: halfway back; risen: today's prestige.
  EXPECT_DOUBLE_EQ(expectation_basis(60, 80), 70.0);
  EXPECT_DOUBLE_EQ(expectation_basis(60, 40), 60.0);
  EXPECT_DOUBLE_EQ(expectation_basis(40, 61), 50.5);
  // A missing rank counts like the last place, and a league of one gives 1 whatever the rank.
  EXPECT_DOUBLE_EQ(net_percentile(std::nullopt, 100), 0.0);
  EXPECT_DOUBLE_EQ(net_percentile(1, 100), 1.0);
  EXPECT_DOUBLE_EQ(net_percentile(100, 100), 0.0);
  EXPECT_DOUBLE_EQ(net_percentile(7, 1), 1.0);
  EXPECT_DOUBLE_EQ(season_score(net_percentile(1, 100), Finish::Champion), 99.0);
  // As expected 0, twice as good 4, capped at 6 either way; a missing rank counts as 1.
  EXPECT_DOUBLE_EQ(recruiting_judgement(40, 40), 0.0);
  EXPECT_DOUBLE_EQ(recruiting_judgement(20, 40), 4.0);
  EXPECT_DOUBLE_EQ(recruiting_judgement(1, 100), 6.0);
  EXPECT_DOUBLE_EQ(recruiting_judgement(100, 1), -6.0);
  EXPECT_DOUBLE_EQ(recruiting_judgement(0, 2), 4.0);
}

TEST(Evaluation, JobSecuritySkillPointsAndRetirement) {
  const std::vector<double> rising = {10, 0, 0, 0}, sinking = {-30, -30, -30, -30}, one = {7.4};
  const std::vector<double> five = {10, 0, 0, 0, 100};  // only four grades count
  // Security starts at 50 and the first grade counts in full: 50 + 10 = 60, and 7.4 gives 57. The
  // second argument adds 10 at a value of 1, and the result is kept within 0 to 100.
  EXPECT_EQ(job_security(rising, 0), 60);
  EXPECT_EQ(job_security(five, 0), 60);
  EXPECT_EQ(job_security(sinking, 0), 0);
  EXPECT_EQ(job_security(one, 0), 57);
  EXPECT_EQ(job_security(one, 1), 67);
  EXPECT_EQ(job_security(std::vector<double>{60}, 0), 100);
  EXPECT_EQ(grade_skill_points(16.0), 15);
  EXPECT_EQ(grade_skill_points(-20.0), 0);
  EXPECT_EQ(grade_skill_points(-14.0), 1);
  EXPECT_EQ(grade_skill_points(0.0), 8);  // 7.5 rounds away from zero
  // With 20 years since the start, the flag raises the chance from 0.12 to 0.15. Very long spans
  // stop at 1.0, so the result stays a probability.
  EXPECT_DOUBLE_EQ(retirement_chance(2030, 2010, false), 0.12);
  EXPECT_DOUBLE_EQ(retirement_chance(2030, 2010, true), 0.15);
  EXPECT_DOUBLE_EQ(retirement_chance(2030, 2025, true), 0.04);
  EXPECT_DOUBLE_EQ(retirement_chance(2200, 2000, false), 1.0);
}

// Pay doubles every 7 points from 200,000 at 38, so 45 gives 400,000 and 24 gives 50,000. It is
// rounded to thousands, which makes 40 come to 244,000. The floor of 40,000 applies at 21 and the
// cap of 8,000,000 at 99.
TEST(Evaluation, NewHeadCoachSalaries) {
  const std::pair<double, std::int64_t> cases[] = {
      {38, 200000}, {45, 400000}, {24, 50000}, {21, 40000}, {99, 8000000}, {40, 244000}};
  for (const auto& [mean, salary] : cases) EXPECT_EQ(head_coach_salary(mean), salary) << mean;
}

}  // namespace
}  // namespace quill
