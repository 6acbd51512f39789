#include "engine/league/evaluation.hpp"

#include <gtest/gtest.h>

namespace quill {
namespace {

TEST(Evaluation, SeasonScore) {
  EXPECT_DOUBLE_EQ(season_score(1.0, Finish::Champion), 99.0);
  EXPECT_DOUBLE_EQ(season_score(0.0, Finish::None), 15.0);
  EXPECT_DOUBLE_EQ(season_score(1.5, Finish::None), 90.0);
  EXPECT_DOUBLE_EQ(season_score(-1.0, Finish::FinalFour), 30.0);
}

TEST(Evaluation, RankBonusAgainstTheField) {
  struct Case { std::int64_t from, to; double bonus; } cases[] = {
      {1, 4, 12}, {5, 8, 9}, {9, 17, 7}, {18, 34, 5}, {35, 68, 3}, {69, 102, 1}, {103, 400, 0}};
  for (const auto& c : cases)
    for (std::int64_t r = c.from; r <= c.to; ++r) EXPECT_DOUBLE_EQ(field_rank_bonus(r, 68), c.bonus) << r;
  // The curve and the bonus together are capped at 99; the last rank scores the curve's floor.
  EXPECT_DOUBLE_EQ(rank_score(1, 365, 68), 99.0);
  EXPECT_DOUBLE_EQ(rank_score(365, 365, 68), 15.0);
  EXPECT_DOUBLE_EQ(rank_score(1, 1, 68), 99.0);
}

TEST(Evaluation, MandateGoalAndPace) {
  EXPECT_EQ(mandate_goal(200.0, 365, 68), (MandateGoal{GoalKind::FinalFour, 1}));
  const MandateGoal low = mandate_goal(20.0, 363, 68);
  EXPECT_EQ(low.kind, GoalKind::Net);
  EXPECT_EQ(low.net % 5, 0u);
  EXPECT_LE(low.net, 363u);
  // A tiny league: the rounded rank never passes the number of programs.
  EXPECT_LE(mandate_goal(0.0, 8, 68).net, 8u);
  const double e = rank_score(20, 365, 68);
  EXPECT_EQ(mandate_pace(20, 365, 68, e + 4.0), Pace::OnTrack);
  EXPECT_EQ(mandate_pace(20, 365, 68, e - 4.0), Pace::OnTrack);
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
  EXPECT_FALSE(can_spend_coach_points(s, 10, {5, 3, 2}));
  EXPECT_FALSE(can_spend_coach_points(s, 10, {6, 3, 2}));
  EXPECT_FALSE(can_spend_coach_points(s, 10, {-1, 0, 0}));
  EXPECT_EQ(can_spend_coach_points(s, 0, {0, 0, 0}), s);
}

TEST(Evaluation, FacilityGrowthMultiplier) {
  for (Position p : kPositions) EXPECT_DOUBLE_EQ(facility_growth_multiplier(p, 2, 2), 1.0);
  EXPECT_NEAR(facility_growth_multiplier(Position::C, 0, 5), 0.56 * 1.24 + 0.44 * 0.84, 1e-12);
  EXPECT_DOUBLE_EQ(facility_growth_multiplier(Position::PG, 9, 9), facility_growth_multiplier(Position::PG, 5, 5));
  const double shares[] = {0.38, 0.44, 0.48, 0.50, 0.56};
  for (Position p : kPositions)  // performance alone at level 3 adds 0.08 x the physical share
    EXPECT_NEAR(facility_growth_multiplier(p, 2, 3) - 1.0, 0.08 * shares[position_index(p)], 1e-12);
}

}  // namespace
}  // namespace quill
