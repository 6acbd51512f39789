// The commitment model: the three signing errors and their order, waves worked by hand, full
// programs skipped, lists that run out, and where a program stands on a recruit's list.
#include <gtest/gtest.h>

#include <vector>

#include "engine/recruiting/commitment.hpp"

namespace quill {
namespace {

CommitmentState state_of(std::map<std::int64_t, std::vector<std::int64_t>> lists,
                         std::map<std::int64_t, std::uint32_t> slots) {
  CommitmentState s;
  for (auto& [recruit, list] : lists) s.rankings[recruit] = RecruitRanking{std::move(list), 0};
  s.open_slots = std::move(slots);
  return s;
}

TEST(Commitment, RefusedPicksNameTheFirstFaultAndChangeNothing) {
  // Program 12 (two slots) leads 345, 346 and 347; program 5 (one slot) leads 400; 9 leads 401.
  const CommitmentState base = state_of({{345, {12, 5}}, {346, {12, 5}}, {347, {12, 5}}, {400, {5, 12}}, {401, {9, 12}}},
                                        {{5, 1}, {9, 1}, {12, 2}});
  struct Case {
    WavePicks picks;
    const char* text;
  };
  const Case cases[] = {
      {{{12, {345, 346, 347}}}, "program 12 tried to sign 3 with 2 open slots"},
      {{{12, {400}}}, "program 12 does not lead recruit 400"},
      {{{12, {999}}}, "program 12 does not lead recruit 999"},
      {{{12, {345, 345}}}, "program 12 listed recruit 345 twice"},
      {{{5, {400, 400}}}, "program 5 tried to sign 2 with 1 open slots"},
      {{{5, {400, 345}}, {9, {345}}}, "program 5 tried to sign 2 with 1 open slots"},
      {{{9, {345}}, {12, {345, 346, 347}}}, "program 9 does not lead recruit 345"},
      {{{7, {345}}}, "program 7 tried to sign 1 with 0 open slots"},
      {{{-3, {345}}}, "program -3 tried to sign 1 with 0 open slots"},
  };
  for (const Case& c : cases) {
    CommitmentState s = base;
    const auto r = decide_commitments(s, c.picks);
    ASSERT_FALSE(r) << c.text;
    EXPECT_EQ(signing_error_text(r.error()), c.text);
    EXPECT_EQ(s, base) << c.text;
  }
  // A recruit who already signed is no longer led by anyone.
  CommitmentState s = base;
  ASSERT_TRUE(decide_commitments(s, {{12, {345}}}));
  EXPECT_EQ(signing_error_text(decide_commitments(s, {{12, {345}}}).error()), "program 12 does not lead recruit 345");
}

TEST(Commitment, TwoWavesWorkedByHand) {
  CommitmentState s = state_of({{10, {1, 2}}, {11, {1, 2}}, {12, {2, 1}}}, {{1, 1}, {2, 2}});
  EXPECT_TRUE(skip_full_programs(s).empty());
  auto w1 = decide_commitments(s, {{1, {10}}, {2, {12}}});
  ASSERT_TRUE(w1);
  EXPECT_EQ(w1->committed, (std::vector<Commitment>{{10, 1, 1}, {12, 2, 1}}));
  EXPECT_EQ(w1->passed, (std::vector<std::pair<std::int64_t, std::int64_t>>{{11, 1}}));
  EXPECT_TRUE(w1->dropped.empty());
  EXPECT_EQ(open_slots_of(s, 1), 0u);
  EXPECT_EQ(open_slots_of(s, 2), 1u);
  EXPECT_EQ(s.wave, 2u);
  EXPECT_EQ(group_recruits_by_leader(s), (std::map<std::int64_t, std::vector<std::int64_t>>{{2, {11}}}));
  auto w2 = decide_commitments(s, {{2, {11}}});
  ASSERT_TRUE(w2);
  EXPECT_EQ(w2->committed, (std::vector<Commitment>{{11, 2, 2}}));
  EXPECT_TRUE(s.rankings.empty());
  EXPECT_EQ(s.made_commitments, (std::vector<Commitment>{{10, 1, 1}, {12, 2, 1}, {11, 2, 2}}));
}

TEST(Commitment, PassesFullProgramsAndListsThatRunOut) {
  // An empty wave: everyone moves one place, the wave still counts.
  CommitmentState s = state_of({{1, {7, 8, 9}}, {2, {8, 7, 9}}, {3, {9}}}, {{7, 3}, {8, 1}, {9, 1}});
  auto w = decide_commitments(s, {});
  ASSERT_TRUE(w);
  EXPECT_EQ(w->passed, (std::vector<std::pair<std::int64_t, std::int64_t>>{{1, 7}, {2, 8}, {3, 9}}));
  EXPECT_EQ(w->dropped, (std::vector<std::int64_t>{3})) << "passed by the last program on his list";
  EXPECT_EQ(s.unplaced, (std::vector<std::int64_t>{3}));
  EXPECT_EQ(s.wave, 2u);
  // Program 8 fills its last slot with recruit 1; recruit 2, now on 7, is not affected, but a
  // recruit whose next program is 8 skips it.
  CommitmentState t = state_of({{1, {8, 7}}, {2, {8, 9}}, {4, {7, 8, 9}}}, {{7, 1}, {8, 1}, {9, 1}});
  auto v = decide_commitments(t, {{8, {1}}, {7, {}}});
  ASSERT_TRUE(v);
  EXPECT_EQ(v->committed, (std::vector<Commitment>{{1, 8, 1}}));
  EXPECT_EQ(v->passed, (std::vector<std::pair<std::int64_t, std::int64_t>>{{4, 7}, {2, 8}}));
  EXPECT_EQ(t.rankings.at(4).cursor, 2u) << "7 passed him and 8 is full: he moves on to 9";
  EXPECT_EQ(t.rankings.at(2).cursor, 1u);
  // Before the first wave: full programs first on a list are skipped; nobody able to sign him
  // puts him straight in unplaced.
  CommitmentState u = state_of({{5, {1, 2}}, {6, {1}}}, {{2, 1}});
  EXPECT_EQ(skip_full_programs(u), (std::vector<std::int64_t>{6}));
  EXPECT_EQ(u.rankings.at(5).cursor, 1u);
}

TEST(Commitment, ALeaderSigningTwoOfThreeSendsTheThirdOn) {
  CommitmentState s = state_of({{1, {5, 6}}, {2, {5, 6}}, {3, {5, 6}}}, {{5, 2}, {6, 4}});
  auto w = decide_commitments(s, {{5, {3, 1}}});
  ASSERT_TRUE(w);
  EXPECT_EQ(w->committed, (std::vector<Commitment>{{1, 5, 1}, {3, 5, 1}})) << "in recruit order";
  EXPECT_EQ(w->passed, (std::vector<std::pair<std::int64_t, std::int64_t>>{{2, 5}}));
  EXPECT_EQ(s.rankings.at(2).ranked_programs[s.rankings.at(2).cursor], 6);
}

TEST(Commitment, StandingOnARecruitsList) {
  // A (1) passed him, B (2) leads, C (3) is full, D (4) last.
  CommitmentState s = state_of({{100, {1, 2, 3, 4}}}, {{1, 1}, {2, 1}, {3, 0}, {4, 1}});
  s.rankings.at(100).cursor = 1;
  EXPECT_EQ(recruit_standing(s, 100, 4), (RecruitStanding{{2}, std::nullopt, 2}));
  EXPECT_EQ(recruit_standing(s, 100, 2), (RecruitStanding{{}, 4, 1}));
  EXPECT_EQ(recruit_standing(s, 100, 1), std::nullopt);
  EXPECT_EQ(recruit_standing(s, 100, 3), std::nullopt);
  EXPECT_EQ(recruit_standing(s, 101, 2), std::nullopt);
}

}  // namespace
}  // namespace quill
