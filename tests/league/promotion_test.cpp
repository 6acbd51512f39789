/*
 * Checks how programs are sorted into prestige tiers and how they move between them.
 * promotion_order ranks the programs, tier_sizes says how many go in each tier, and
 * build_tiered_universe applies both to replace a universe's conferences with T1, T2 and so on.
 * promotion_moves is tested apart from these, on plain lists of ids. The helpers build programs
 * and universes whose fields are filled in, so an unwanted change to one shows up in a comparison.
 */
#include "engine/league/promotion.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace quill {
namespace {

// Ties in prestige are ordered by this hash, so a change to its values would move programs between
// tiers.
TEST(Promotion, NameHashValues) {
  EXPECT_EQ(name_hash(""), 0x9e3779b97f4a7c15ULL);
  EXPECT_EQ(name_hash("abc"), 0x657016700edb711cULL);
}

Program school(std::string name, std::uint8_t prestige, std::string conference = "C") {
  Program p;
  p.school = std::move(name);
  p.prestige = prestige;
  p.conference = std::move(conference);
  p.nickname = "Owls";
  p.city = "Springfield";
  p.state = "IL";
  p.lat = 40.0;
  p.lon = -89.0;
  p.primary = "#112233";
  p.secondary = "#445566";
  return p;
}

TEST(Promotion, OrderIsPrestigeThenHashNotAlphabet) {
  const Program abbott = school("Abbott", 50), carver = school("Carver", 50), low = school("Aaron", 49);
  // name_hash("Carver") < name_hash("Abbott"), so Carver sorts first at equal prestige.
  EXPECT_TRUE(promotion_order(carver, abbott));
  EXPECT_FALSE(promotion_order(abbott, carver));
  EXPECT_TRUE(promotion_order(abbott, low));
  // A sort comparator must return false for an element against itself.
  EXPECT_FALSE(promotion_order(abbott, abbott));
}

// The count is n / 10 rounded up, except that fewer than 12 programs stay together because two
// tiers of six are impossible. Tens come first while the rest can still fill its tiers with six
// each; then the remainder is split evenly, larger tiers first. For 25 in three tiers, one ten
// leaves 15, a second would leave only 5, so the 15 become 8 and 7. For 21 even one ten would
// leave 11 for two tiers, hence 7, 7, 7.
TEST(Promotion, TierSizes) {
  struct Case {
    std::size_t n;
    std::vector<std::size_t> want;
  } cases[] = {
      {0, {0}},
      {8, {8}},
      {11, {11}},
      {12, {6, 6}},
      {13, {7, 6}},
      {19, {10, 9}},
      {20, {10, 10}},
      {21, {7, 7, 7}},
      {22, {10, 6, 6}},
      {25, {10, 8, 7}},
      {36, {10, 10, 10, 6}},
      {64, {10, 10, 10, 10, 10, 7, 7}},
      {100, std::vector<std::size_t>(10, 10)},
  };
  for (const auto& c : cases) EXPECT_EQ(tier_sizes(c.n), c.want) << c.n;
}

TEST(Promotion, TierSizesStayBetweenSixAndTen) {
  for (std::size_t n = 12; n <= 600; ++n) {
    const auto sizes = tier_sizes(n);
    EXPECT_EQ(sizes.size(), (n + 9) / 10) << n;
    std::size_t sum = 0;
    for (std::size_t s : sizes) {
      EXPECT_GE(s, 6u) << n;
      EXPECT_LE(s, 10u) << n;
      sum += s;
    }
    EXPECT_EQ(sum, n);
    // Ascending when read backwards means that no tier is larger than the one before it.
    EXPECT_TRUE(std::is_sorted(sizes.rbegin(), sizes.rend())) << n;
  }
}

Universe universe_of(std::vector<Program> programs) {
  Universe u;
  u.name = "Test League";
  u.naming = default_naming();
  u.naming.playoff = "Big Dance";
  u.conferences = {Conference{"C", "Old Conference"}, Conference{"D", "Other"}};
  u.programs = std::move(programs);
  return u;
}

std::vector<std::string> conferences_of(const Universe& u) {
  std::vector<std::string> out;
  for (const auto& p : u.programs) out.push_back(p.conference);
  return out;
}

TEST(Promotion, TieredUniverseKeepsPlacesAndFields) {
  // Twelve schools: prestige falls with the position except two swapped places.
  std::vector<Program> programs;
  for (int i = 0; i < 12; ++i)
    programs.push_back(school("School " + std::to_string(i), static_cast<std::uint8_t>(90 - i), i % 2 ? "C" : "D"));
  // School 2 drops to prestige 81 and school 9 rises to 88, so the top six are 0, 1, 3, 4, 5 and
  // 9. The output keeps list order, which puts T2 at index 2 and T1 at index 9.
  std::swap(programs[2].prestige, programs[9].prestige);
  const Universe u = universe_of(programs);
  const Universe t = build_tiered_universe(u);

  EXPECT_EQ(t.name, u.name);
  EXPECT_EQ(t.naming, u.naming);
  EXPECT_EQ(t.conferences, (std::vector<Conference>{{"T1", "Tier 1"}, {"T2", "Tier 2"}}));
  EXPECT_EQ(conferences_of(t),
            (std::vector<std::string>{"T1", "T1", "T2", "T1", "T1", "T1", "T2", "T2", "T2", "T1", "T2", "T2"}));
  ASSERT_EQ(t.programs.size(), u.programs.size());
  for (std::size_t i = 0; i < t.programs.size(); ++i) {
    Program same = t.programs[i];
    // With the old conference put back, full equality proves that no other field changed.
    same.conference = u.programs[i].conference;
    EXPECT_EQ(same, u.programs[i]) << i;
  }
}

TEST(Promotion, SmallestLeagueIsOneTier) {
  const Universe t = build_tiered_universe(universe_of(std::vector<Program>(8, school("X", 1))));
  EXPECT_EQ(t.conferences, (std::vector<Conference>{{"T1", "Tier 1"}}));
  EXPECT_EQ(conferences_of(t), std::vector<std::string>(8, "T1"));
}

TEST(Promotion, LargeLeagueTiersFollowPrestige) {
  std::vector<Program> programs;
  // Prestige runs through all of 0 to 99 before repeating, so values are shared by three or four
  // programs and ties can straddle a tier boundary.
  for (int i = 0; i < 365; ++i) programs.push_back(school("U" + std::to_string(i), static_cast<std::uint8_t>((i * 37) % 100)));
  const Universe t = build_tiered_universe(universe_of(programs));
  ASSERT_EQ(t.conferences.size(), 37u);
  EXPECT_EQ(t.conferences[9], (Conference{"T10", "Tier 10"}));
  EXPECT_EQ(t.conferences[36], (Conference{"T37", "Tier 37"}));
  std::vector<std::size_t> tier(programs.size());
  // Tier numbers start at 1, so slot 0 stays unused.
  std::vector<std::size_t> count(38, 0);
  for (std::size_t i = 0; i < programs.size(); ++i) {
    tier[i] = std::stoul(t.programs[i].conference.substr(1));
    ++count[tier[i]];
  }
  for (std::size_t i = 0; i < programs.size(); ++i)
    for (std::size_t j = 0; j < programs.size(); ++j)
      if (tier[i] < tier[j]) { ASSERT_GE(programs[i].prestige, programs[j].prestige); }
  EXPECT_EQ(count[1], 10u);
  EXPECT_EQ(count[35], 10u);
  // 35 tiers of ten leave 15 programs, split 8 and 7.
  EXPECT_EQ(count[36], 8u);
  EXPECT_EQ(count[37], 7u);
}

// The tiers depend on the programs, not on their order in the list.
TEST(Promotion, TiersIgnoreListOrder) {
  std::vector<Program> programs;
  // Only seven prestige values for 40 programs, so most places rest on the name hash; a tie broken
  // by position would fail here.
  for (int i = 0; i < 40; ++i) programs.push_back(school("S" + std::to_string(i), static_cast<std::uint8_t>(i % 7)));
  const Universe a = build_tiered_universe(universe_of(programs));
  std::reverse(programs.begin(), programs.end());
  const Universe b = build_tiered_universe(universe_of(programs));
  for (std::size_t i = 0; i < programs.size(); ++i)
    EXPECT_EQ(a.programs[i].conference, b.programs[programs.size() - 1 - i].conference) << i;
}

std::vector<std::int64_t> run(std::int64_t from, std::size_t n) {
  std::vector<std::int64_t> v;
  for (std::size_t i = 0; i < n; ++i) v.push_back(from + static_cast<std::int64_t>(i));
  return v;
}

// Tiers are listed best first, each from its best program to its worst, and a move holds the id,
// the tier it leaves and the tier it joins. At each boundary the bottom of the upper tier goes
// down and as many from the top of the lower tier come up. That number fits the limit capped at
// half the smaller tier: 5 and 4 with limit 3 swap two, and a tier of one swaps none. The cap also
// keeps a middle tier's risers and fallers apart.
TEST(Promotion, MovesByTier) {
  using M = PromotionMove;
  struct Case {
    const char* what;
    std::vector<std::vector<std::int64_t>> tiers;
    std::uint32_t limit;
    std::vector<M> want;
  } cases[] = {
      {"one tier", {run(1, 10)}, 3, {}},
      {"no tiers", {}, 3, {}},
      {"limit 0", {run(1, 10), run(11, 10)}, 0, {}},
      {"10 and 7, limit 3", {run(1, 10), run(11, 7)}, 3,
       {{8, 0, 1}, {9, 0, 1}, {10, 0, 1}, {11, 1, 0}, {12, 1, 0}, {13, 1, 0}}},
      {"5 and 4, limit 3", {run(1, 5), run(11, 4)}, 3, {{4, 0, 1}, {5, 0, 1}, {11, 1, 0}, {12, 1, 0}}},
      {"a single-program tier blocks both boundaries", {run(1, 10), {50}, run(11, 10)}, 3, {}},
      {"three tiers of 10, limit 2", {run(1, 10), run(11, 10), run(21, 10)}, 2,
       {{9, 0, 1}, {10, 0, 1}, {11, 1, 0}, {12, 1, 0}, {19, 1, 2}, {20, 1, 2}, {21, 2, 1}, {22, 2, 1}}},
  };
  for (const auto& c : cases) EXPECT_EQ(promotion_moves(c.tiers, c.limit), c.want) << c.what;
}

}  // namespace
}  // namespace quill
