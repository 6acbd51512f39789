#include "engine/league/legacy.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <utility>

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

// One mountain scored alone gives exactly what scoring every mountain gives for it, bit for
// bit: transfers, conference moves, unknown seasons, honours, careers not over yet and a
// mountain nobody counts on, two lines of one player, year and program (summed in the order
// given); with the seasons in any order, in season order as the save lists
// them, or as its two runs (the closed years', then the open year's).
TEST(Legacy, OneMountainAloneAsAmongAll) {
  std::map<std::int64_t, Career> careers = {
      {1, {2026, false, 2030}}, {2, {2026, false, 2030}}, {3, {2027, true, 2029}}, {4, {2028, false, 2030}}};
  LegacySeason a = season(1, 2028, 10, 100, 3.3);
  a.awards = {{false, AwardKind::AllConference, 2}};
  a.finish = Finish::SweetSixteen;
  LegacySeason b = season(1, 2030, 11, 101, 0.7);
  b.conference_champion = true;
  LegacySeason c = season(2, 2029, 11, 100, 5.1);  // his program in another conference that year
  c.season_known = false;
  LegacySeason d = season(3, 2029, 12, 101, -1.2);
  d.awards = {{true, AwardKind::AllDefense, 1}};
  const LegacySeason unknown = season(5, 2029, 10, 100, 8.0);  // a player with no career counts nowhere
  const std::vector<LegacySeason> any_order = {d, b, season(2, 2030, 11, 101, 2.9), unknown, a, c,
                                               season(4, 2030, 10, 100, 9), season(1, 2029, 12, 101, 0.1),
                                               season(1, 2029, 12, 101, 1e17), season(1, 2029, 12, 101, -1e17)};
  const auto all = legacy_scores(any_order, careers, 2030);
  const auto sorted = [](std::vector<LegacySeason> v) {
    std::stable_sort(v.begin(), v.end(), [](const LegacySeason& x, const LegacySeason& y) {
      return std::tie(x.player, x.year, x.program) < std::tie(y.player, y.year, y.program);
    });
    return v;
  };
  std::vector<LegacySeason> closed, open;
  for (const LegacySeason& s : any_order) (s.year < 2030 ? closed : open).push_back(s);
  std::vector<LegacySeason> two_runs = sorted(closed);
  for (const LegacySeason& s : sorted(open)) two_runs.push_back(s);
  const std::vector<MountainKey> keys = {{MountainKind::National, 0},    {MountainKind::Conference, 100},
                                         {MountainKind::Conference, 101}, {MountainKind::Program, 10},
                                         {MountainKind::Program, 11},     {MountainKind::Program, 12},
                                         {MountainKind::Program, 99}};
  const std::pair<const char*, std::vector<LegacySeason>> orders[] = {
      {"any order", any_order}, {"season order", sorted(any_order)}, {"two runs", two_runs}};
  for (const auto& [order, seasons] : orders) {
    for (const MountainKey& key : keys) {
      SCOPED_TRACE(::testing::Message() << order << ", mountain " << static_cast<int>(key.kind) << " " << key.id);
      const auto alone = mountain_legacy_scores(seasons, careers, 2030, key);
      const auto it = all.find(key);
      const std::vector<LegacyCandidate> none;
      const auto& expected = it == all.end() ? none : it->second;
      ASSERT_EQ(alone.size(), expected.size());
      for (std::size_t i = 0; i < alone.size(); ++i) {
        EXPECT_EQ(alone[i].player, expected[i].player);
        EXPECT_EQ(alone[i].legacy, expected[i].legacy);
        EXPECT_EQ(alone[i].production, expected[i].production);
        EXPECT_EQ(alone[i].honors, expected[i].honors);
        EXPECT_EQ(alone[i].success, expected[i].success);
        EXPECT_EQ(alone[i].seasons, expected[i].seasons);
        EXPECT_EQ(alone[i].first_year, expected[i].first_year);
        EXPECT_EQ(alone[i].last_year, expected[i].last_year);
        EXPECT_EQ(alone[i].last_program, expected[i].last_program);
      }
    }
  }
  EXPECT_EQ(all.size(), 6u);  // every key but the program nobody played for
  // The three lines of one key are summed in the order given: (0.1 + 1e17) - 1e17 is 0.
  const auto& twelve = all.at({MountainKind::Program, 12});
  const auto one = std::find_if(twelve.begin(), twelve.end(), [](const LegacyCandidate& k) { return k.player == 1; });
  ASSERT_NE(one, twelve.end());
  EXPECT_EQ(one->production, 0.0);
  EXPECT_EQ(one->seasons, 3u);
}

}  // namespace
}  // namespace quill
