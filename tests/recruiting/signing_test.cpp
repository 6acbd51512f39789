// The order of a recruit's programs and the signings a program projects for a wave.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/recruiting/ai_week.hpp"
#include "engine/recruiting/signing.hpp"

namespace quill {
namespace {

TEST(RecruitingSigning, JitterOnlySeparatesEqualInterest) {
  EXPECT_EQ(jittered_key(0, 40, 1, 1), 40'192);
  EXPECT_EQ(jittered_key(0, 40, 1, 2), 40'993);
  std::vector<BoardRecruit> recruits(1);
  recruits[0].id = 1;
  std::vector<BoardProgram> programs(3);
  for (std::size_t i = 0; i < programs.size(); ++i) programs[i].id = static_cast<std::int64_t>(i) + 1;
  EXPECT_EQ(rank_programs(0, InterestMatrix{{40, 40, 39}}, recruits, programs, 0), (std::vector<std::int64_t>{2, 1, 3}));
  EXPECT_EQ(rank_programs(0, InterestMatrix{{41, 40, 39}}, recruits, programs, 0), (std::vector<std::int64_t>{1, 2, 3}));
}

BoardRecruit recruit(std::int64_t id, Position p, std::uint8_t stars) {
  BoardRecruit r;
  r.id = id;
  r.position = p;
  r.stars = stars;
  return r;
}

// A program with `per_position` rostered players at every position.
BoardProgram program_with(std::size_t per_position, std::int64_t prestige) {
  BoardProgram p;
  p.id = 9;
  p.prestige = prestige;
  for (auto& list : p.roster_overalls) list.assign(per_position, 50);
  return p;
}

TEST(RecruitingSigning, ProjectedSignings) {
  const std::vector<BoardRecruit> cls{recruit(1, Position::PG, 1), recruit(2, Position::PG, 2),
                                      recruit(3, Position::PG, 3), recruit(4, Position::C, 3),
                                      recruit(5, Position::SF, 3), recruit(6, Position::SF, 2)};
  RecruitIndex index;
  for (std::size_t i = 0; i < cls.size(); ++i) index[cls[i].id] = i;
  const std::vector<std::int64_t> all{1, 2, 3, 4, 5, 6};
  struct Case {
    const char* what;
    std::size_t per_position;
    std::int64_t prestige;
    std::uint32_t slots, wave;
    std::vector<std::int64_t> led, expected;
  };
  const Case cases[] = {
      // Position exactly filled and no group gap: 1 and 2 stars weigh 0, 3 stars 0.189.
      {"full positions", 3, 0, 6, 3, all, {3, 4, 5}},
      // Equal weights go to the lower id; open slots cap the list.
      {"two slots", 3, 0, 2, 3, all, {3, 4}},
      // Over-filled positions weigh nothing.
      {"over-filled", 4, 0, 6, 3, all, {}},
      // Empty rosters: the group gap orders by stars, then each pick lowers the gaps.
      {"empty rosters", 0, 0, 3, 3, all, {3, 4, 5}},
      // Prestige 75 in the first waves needs 3 stars; from wave 3 on anyone.
      {"prestige floor", 0, 75, 6, 1, {1, 2, 6}, {}},
      {"floor lifted", 0, 75, 6, 3, {1, 2, 6}, {2, 6, 1}},
      {"no slots", 0, 0, 0, 3, all, {}},
  };
  for (const Case& c : cases) {
    const PositionCounts none{};
    EXPECT_EQ(project_signings(program_with(c.per_position, c.prestige), cls, index, c.led, none, c.slots, c.wave),
              c.expected)
        << c.what;
  }
  // Signings of the class count like rostered players.
  const PositionCounts three_guards{3, 0, 0, 0, 0};
  EXPECT_EQ(project_signings(program_with(0, 0), cls, index, std::vector<std::int64_t>{1, 3}, three_guards, 5, 3),
            (std::vector<std::int64_t>{3, 1})) << "the guards still need three: stars first";
}

TEST(RecruitingSigning, StarFloorsAndWeekFormulas) {
  const std::pair<std::int64_t, std::uint8_t> floors[] = {{-5, 1}, {29, 1}, {30, 2}, {59, 2}, {60, 3}, {89, 3}, {90, 4}, {500, 4}};
  for (const auto& [prestige, stars] : floors) EXPECT_EQ(signing_star_floor(prestige, 1), stars) << prestige;
  EXPECT_EQ(signing_star_floor(99, 3), 1);

  const std::vector<BoardCoach> staff{{1, 100}, {2, 33}, {3, 34}, {4, 68}};
  const auto allowances = ai_staff_allowances(staff, 10);
  ASSERT_EQ(allowances.size(), 4u);
  EXPECT_EQ(allowances[0].pitches, 13u);
  EXPECT_EQ(allowances[1].pitches, 1u);
  EXPECT_EQ(allowances[2].pitches, 2u);
  EXPECT_EQ(allowances[3].pitches, 3u);

  Rng rng = rng_from_seed(5);
  for (int i = 0; i < 200; ++i) {
    const std::int32_t g = draw_ai_pitch_gain(10.0, rng);
    EXPECT_GE(g, 4);
    EXPECT_LE(g, 16);
  }
  EXPECT_EQ(draw_ai_pitch_gain(-3.0, rng), 0);
  EXPECT_EQ(draw_ai_pitch_gain(std::nan(""), rng), 0);

  const auto leaders = interest_leaders(InterestMatrix{{5, 9, 9, 1}});
  EXPECT_EQ(leaders[0].best_column, 1u);
  EXPECT_EQ(leaders[0].second, 9);
  EXPECT_EQ(leaders[0].second_column, 2u);
}

}  // namespace
}  // namespace quill
