#include "engine/league/field.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

namespace quill {
namespace {

// Programs 1..n rated so that a lower id rates higher.
std::map<std::int64_t, double> ratings_for(std::int64_t n) {
  std::map<std::int64_t, double> r;
  for (std::int64_t id = 1; id <= n; ++id) r[id] = 100.0 - static_cast<double>(id);
  return r;
}

std::vector<std::int64_t> ids(std::int64_t from, std::int64_t to) {
  std::vector<std::int64_t> v;
  for (std::int64_t i = from; i <= to; ++i) v.push_back(i);
  return v;
}

TEST(Field, QualifiersThenBestRatedInRatingOrder) {
  const std::map<std::int64_t, double> r{{1, 5.0}, {2, 9.0}, {3, 7.0}, {4, 1.0}, {5, 7.0}, {6, -2.0}};
  // 6 is the weakest but qualifies automatically; 3 and 5 tie and go by id.
  EXPECT_EQ(choose_tournament_field(std::vector<std::int64_t>{6}, r, 4), (std::vector<std::int64_t>{2, 3, 5, 6}));
  EXPECT_EQ(choose_tournament_field({}, r, 3), (std::vector<std::int64_t>{2, 3, 5}));
}

TEST(Field, MoreQualifiersThanPlacesKeepsTheBestRated) {
  const auto r = ratings_for(10);
  const std::vector<std::int64_t> automatic{9, 3, 7, 5, 8};
  EXPECT_EQ(choose_tournament_field(automatic, r, 3), (std::vector<std::int64_t>{3, 5, 7}));
}

TEST(Field, UnratedQualifierSortsLastAndShortMapGivesShortField) {
  const auto r = ratings_for(4);
  const std::vector<std::int64_t> automatic{42};
  EXPECT_EQ(choose_tournament_field(automatic, r, 3), (std::vector<std::int64_t>{1, 2, 42}));
  EXPECT_EQ(choose_tournament_field(automatic, r, 68), (std::vector<std::int64_t>{1, 2, 3, 4, 42}));
  // Two unrated qualifiers: the lowest finite rating for both, so by id.
  EXPECT_EQ(choose_tournament_field(std::vector<std::int64_t>{50, 42}, r, 3), (std::vector<std::int64_t>{1, 42, 50}));
}

TEST(Field, QualifierListedTwiceTakesOnePlace) {
  const auto r = ratings_for(6);
  EXPECT_EQ(choose_tournament_field(std::vector<std::int64_t>{5, 5}, r, 3), (std::vector<std::int64_t>{1, 2, 5}));
}

TEST(FirstFour, SixtyFourOrFewerHasNoPlayIns) {
  for (std::int64_t n : {16, 32, 64}) {
    const auto field = ids(1, n);
    const auto split = split_first_four(field, ids(n - 10, n));
    EXPECT_TRUE(split.play_ins.empty());
    ASSERT_EQ(split.entries.size(), static_cast<std::size_t>(n));
    for (std::int64_t i = 0; i < n; ++i) EXPECT_EQ(split.entries[static_cast<std::size_t>(i)], i + 1);
  }
}

// 68 with 31 automatic qualifiers at the bottom (38..68): at-large 34 v 37 and 35 v 36,
// automatic 65 v 68 and 66 v 67; the better team of each pair keeps its place.
TEST(FirstFour, ThirtyOneQualifiers) {
  const auto split = split_first_four(ids(1, 68), ids(38, 68));
  EXPECT_EQ(split.play_ins,
            (std::vector<PlayIn>{{34, 37, 33}, {35, 36, 34}, {65, 68, 62}, {66, 67, 63}}));
  ASSERT_EQ(split.entries.size(), 64u);
  EXPECT_EQ(split.entries[32], 33);
  EXPECT_EQ(split.entries[33], std::nullopt);
  EXPECT_EQ(split.entries[34], std::nullopt);
  EXPECT_EQ(split.entries[35], 38);
  EXPECT_EQ(split.entries[61], 64);
  EXPECT_EQ(split.entries[62], std::nullopt);
  EXPECT_EQ(split.entries[63], std::nullopt);
}

// Without automatic bids the at-large group alone supplies all four pairs: its lowest four,
// then its next-lowest four in the qualifiers' place.
TEST(FirstFour, NoQualifiersStillGivesFourPlayIns) {
  const auto split = split_first_four(ids(1, 68), {});
  EXPECT_EQ(split.play_ins, (std::vector<PlayIn>{{65, 68, 62}, {66, 67, 63}, {61, 64, 60}, {62, 63, 61}}));
  EXPECT_EQ(split.entries.size(), 64u);
}

// A field of 68 has 64 lines and four play-ins however the qualifiers fall; every program is
// placed once, each pair's entry is an open line and the better-rated plays first.
TEST(FirstFour, SixtyEightAlwaysGivesSixtyFourLines) {
  struct Case {
    const char* what;
    std::vector<std::int64_t> automatic;
  } cases[] = {
      {"none", {}},
      {"two at the bottom", {67, 68}},
      {"three spread", {1, 30, 68}},
      {"exactly four", {10, 20, 30, 40}},
      {"thirty-one", ids(38, 68)},
      {"sixty-five", ids(4, 68)},
      {"all of them", ids(1, 68)},
      {"more than the field", ids(1, 80)},
  };
  const auto field = ids(1, 68);
  for (const auto& c : cases) {
    const auto split = split_first_four(field, c.automatic);
    ASSERT_EQ(split.entries.size(), 64u) << c.what;
    ASSERT_EQ(split.play_ins.size(), 4u) << c.what;
    std::vector<std::int64_t> placed;
    for (const auto& e : split.entries)
      if (e) placed.push_back(*e);
    for (const auto& p : split.play_ins) {
      EXPECT_LT(p.first, p.second) << c.what;
      ASSERT_LT(p.entry, split.entries.size());
      EXPECT_EQ(split.entries[p.entry], std::nullopt) << c.what;
      placed.push_back(p.first);
      placed.push_back(p.second);
    }
    std::sort(placed.begin(), placed.end());
    EXPECT_EQ(placed, field) << c.what;
    std::vector<std::size_t> entries;
    for (const auto& p : split.play_ins) entries.push_back(p.entry);
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(std::unique(entries.begin(), entries.end()), entries.end()) << c.what;
  }
}

// Both groups of four or more: the rule stands unchanged, at-large pairs first.
TEST(FirstFour, BothGroupsFullUseTheirOwnLowest) {
  const auto split = split_first_four(ids(1, 68), std::vector<std::int64_t>{5, 9, 60, 61, 62});
  // At-large lowest four: 65..68; the qualifiers' lowest four: 9, 60, 61, 62.
  EXPECT_EQ(split.play_ins, (std::vector<PlayIn>{{65, 68, 62}, {66, 67, 63}, {9, 62, 8}, {60, 61, 59}}));
}

}  // namespace
}  // namespace quill
