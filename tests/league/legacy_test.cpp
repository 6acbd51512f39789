#include "engine/league/legacy.hpp"

#include <gtest/gtest.h>

namespace quill {
namespace {

LegacySeason season(std::int64_t player, std::int64_t year, std::int64_t program, std::int64_t conf, double prod) {
  LegacySeason s;
  s.player = player;
  s.year = year;
  s.program = program;
  s.conference = conf;
  s.production = prod;
  s.season_known = true;
  return s;
}

TEST(Legacy, WhoCounts) {
  std::map<std::int64_t, Career> careers = {
      {1, {2026, false, 2030}},  // senior of 2030: counts
      {2, {2027, false, 2030}},  // junior still on the roster: does not
      {3, {2029, true, 2030}},   // departed: counts whatever his class
      {4, {2020, false, 2031}},  // a stat line after the year: ignored
  };
  std::vector<LegacySeason> s = {season(1, 2030, 10, 100, 5), season(2, 2030, 10, 100, 9), season(3, 2030, 10, 100, 2),
                                 season(4, 2030, 10, 100, 7), season(5, 2030, 10, 100, 7)};
  auto m = legacy_scores(s, careers, 2030);
  const auto& national = m.at({MountainKind::National, 0});
  ASSERT_EQ(national.size(), 2u);
  EXPECT_EQ(national[0].player, 1);
  EXPECT_EQ(national[1].player, 3);
}

TEST(Legacy, HonoursSuccessAndShares) {
  LegacySeason a = season(1, 2029, 10, 100, 4);
  a.awards = {{true, AwardKind::PlayerOfYear, 1}, {true, AwardKind::AllAmerican, 1}};
  a.conference_champion = true;
  a.finish = Finish::Champion;
  LegacySeason b = season(1, 2030, 11, 101, 6);  // transferred
  b.awards = {{true, AwardKind::PlayerOfYear, 1}};
  b.season_known = false;
  b.finish = Finish::Champion;
  LegacySeason c = season(2, 2030, 11, 101, 12);
  std::map<std::int64_t, Career> careers = {{1, {2026, false, 2030}}, {2, {2026, false, 2030}}};
  auto m = legacy_scores({c, b, a}, careers, 2030);
  const auto& national = m.at({MountainKind::National, 0});
  ASSERT_EQ(national.size(), 2u);
  const LegacyCandidate& p1 = national[0].player == 1 ? national[0] : national[1];
  EXPECT_DOUBLE_EQ(p1.honors, 26.0);
  EXPECT_DOUBLE_EQ(p1.success, 11.0);  // the unknown season adds nothing
  EXPECT_EQ(p1.seasons, 2u);
  EXPECT_EQ(p1.first_year, 2029);
  EXPECT_EQ(p1.last_program, 11);
  EXPECT_DOUBLE_EQ(p1.legacy, 0.6 * 10.0 / 12.0 + 0.3 + 0.1);
  // The transfer is on both program mountains with only the seasons played there.
  EXPECT_EQ(m.at({MountainKind::Program, 10}).size(), 1u);
  EXPECT_DOUBLE_EQ(m.at({MountainKind::Program, 10})[0].legacy, 1.0);
  const auto& p11 = m.at({MountainKind::Program, 11});
  ASSERT_EQ(p11.size(), 2u);
  // 0.6 x 6/12 + 0.3 against 0.6 x 12/12: equal scores go to the lower player id.
  EXPECT_DOUBLE_EQ(p11[0].legacy, p11[1].legacy);
  EXPECT_EQ(p11[0].player, 1);
  // Mountain order: national, then conferences, then programs.
  EXPECT_EQ(m.begin()->first.kind, MountainKind::National);
}

TEST(Legacy, NobodyWithAwardsCapsAtPointSeven) {
  std::map<std::int64_t, Career> careers = {{1, {2026, false, 2030}}, {2, {2026, false, 2030}}};
  LegacySeason a = season(1, 2030, 10, 100, 5);
  a.finish = Finish::FirstRound;
  auto m = legacy_scores({a, season(2, 2030, 10, 100, 5)}, careers, 2030);
  const auto& list = m.at({MountainKind::Program, 10});
  EXPECT_DOUBLE_EQ(list[0].legacy, 0.7);
  EXPECT_DOUBLE_EQ(list[1].legacy, 0.6);
}

}  // namespace
}  // namespace quill
