/*
 * Builds small league histories by hand and checks which stories history_headlines tells about one
 * chosen year. Rows are grouped by program first, the call returns a mixed list of story types,
 * and items_of picks out one type so that its count, order and figures can be checked. Most cases
 * sit on a threshold, such as a gap of 8 seasons against 7. Record progression is tested
 * separately, on plain year and value pairs.
 */
#include "engine/league/headlines.hpp"

#include <gtest/gtest.h>

namespace quill {
namespace {

using namespace headline;

// The defaults are chosen to stay out of the way: no rankings, a middling conference place, a
// 20-10 record and unchanged prestige, so a test sets only what its story needs.
HistorySeason row(std::int64_t program, std::int32_t year, Finish finish, std::int32_t conf_rank = 5,
                  std::optional<std::uint32_t> net = std::nullopt, std::optional<std::uint32_t> pre = std::nullopt) {
  HistorySeason s;
  s.program = program;
  s.year = year;
  s.finish = finish;
  s.conf_rank = conf_rank;
  s.net_rank = net;
  s.preseason_rank = pre;
  s.w = 20;
  s.l = 10;
  s.prestige_before = s.prestige_after = 50;
  return s;
}

// Keeps the order of the mixed list, which lets the tests check ranking as well as presence.
template <class T>
std::vector<T> items_of(const std::vector<HeadlineItem>& items) {
  std::vector<T> out;
  for (const auto& i : items)
    if (const T* t = std::get_if<T>(&i)) out.push_back(*t);
  return out;
}

TEST(Headlines, EmptyYearsAndH) {
  auto g = group_seasons_by_program({row(1, 2030, Finish::None)});
  // A year without rows gives no stories, whether it lies after or before the recorded seasons.
  EXPECT_TRUE(history_headlines(g, 2031).empty());
  EXPECT_TRUE(history_headlines(g, 2029).empty());
  EXPECT_FALSE(history_headlines(g, 2030).empty());  // at least the best record
}

TEST(Headlines, Champions) {
  std::vector<HistorySeason> rows;
  // Row i is the season 2020 + i, which the indexes below rely on.
  for (int y = 2020; y <= 2030; ++y) rows.push_back(row(1, y, Finish::None));
  rows[3].finish = Finish::Champion;   // 2023
  rows[7].finish = Finish::Champion;   // 2027
  rows[10].finish = Finish::Champion;  // 2030
  auto items = history_headlines(group_seasons_by_program(rows), 2030);
  auto rep = items_of<RepeatChampion>(items);
  ASSERT_EQ(rep.size(), 1u);
  EXPECT_EQ(rep[0].titles, 3u);
  EXPECT_EQ(rep[0].previous_year, 2027);
  EXPECT_EQ(rep[0].consecutive, 1u);
  // The last five seasons are 2026 to 2030, the current one included, so 2027 and 2030 count and
  // 2023 does not.
  EXPECT_EQ(rep[0].last_five, 2u);
  // Three in a row.
  rows[8].finish = Finish::Champion;
  rows[9].finish = Finish::Champion;
  rep = items_of<RepeatChampion>(history_headlines(group_seasons_by_program(rows), 2030));
  // The titles of 2028 and 2029 join those of 2027 and 2030 into a run of four.
  EXPECT_EQ(rep[0].consecutive, 4u);
  // Asked about 2023, the same rows give a first title: championships won later are left out.
  auto first = items_of<NewChampion>(history_headlines(group_seasons_by_program(rows), 2023));
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].consecutive, 1u);
}

TEST(Headlines, PreseasonNumberOne) {
  struct Case { Finish finish; bool flop; bool wire; } cases[] = {
      {Finish::Champion, false, true}, {Finish::SecondRound, true, false},
      {Finish::SweetSixteen, false, false}, {Finish::None, true, false}};
  for (const auto& c : cases) {
    // The last two arguments are NET rank 3 and preseason rank 1. Going out by the second round is
    // a flop and winning the title is wire to wire, while a Sweet Sixteen exit is neither.
    auto items = history_headlines(group_seasons_by_program({row(1, 2030, c.finish, 5, 3, 1)}), 2030);
    EXPECT_EQ(items_of<PreseasonFlop>(items).size(), c.flop ? 1u : 0u);
    EXPECT_EQ(items_of<WireToWire>(items).size(), c.wire ? 1u : 0u);
  }
}

TEST(Headlines, LongShotsAndDroughts) {
  // A long shot needs a NET rank worse than 25, so 26 counts, 25 does not, and program 4 with no
  // rank is passed over.
  std::vector<HistorySeason> rows = {row(1, 2030, Finish::FinalFour, 5, 26), row(2, 2030, Finish::FinalFour, 5, 25),
                                     row(3, 2030, Finish::Finals, 5, 40), row(4, 2030, Finish::FinalFour)};
  // The gap counts the seasons in between: 2030 - 2021 - 1 = 8, just enough for a story, while
  // 2022 leaves 7.
  rows.push_back(row(2, 2021, Finish::FinalFour));  // gap 8
  rows.push_back(row(3, 2022, Finish::FinalFour));  // gap 7
  rows.push_back(row(1, 2010, Finish::None));
  auto items = history_headlines(group_seasons_by_program(rows), 2030);
  auto shots = items_of<LongShot>(items);
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_EQ(shots[0].program, 3);  // the worst NET rank first
  EXPECT_EQ(shots[1].program, 1);
  auto stage = items_of<BackOnTheBigStage>(items);
  // Program 1 (first ever, H = 20), program 4 (first ever, H = 20), program 2 (gap 8).
  ASSERT_EQ(stage.size(), 3u);
  // The longest gap comes first, and the tie at 20 goes to the lower program id.
  EXPECT_EQ(stage[0].program, 1);
  EXPECT_EQ(stage[1].program, 4);
  EXPECT_EQ(stage[2].program, 2);
  EXPECT_EQ(stage[2].gap, 8);
  // A program on the big stage is not also a drought story.
  for (const auto& d : items_of<DroughtOver>(items)) EXPECT_NE(d.program, 1);
}

TEST(Headlines, RunsStreaksRecordsAndRisers) {
  std::vector<HistorySeason> rows;
  for (int y = 2020; y <= 2030; ++y) {
    // Program 1 finishes first in its conference from 2027 on, and plays every tournament except
    // that of 2030.
    rows.push_back(row(1, y, y == 2030 ? Finish::None : Finish::FirstRound, y >= 2027 ? 1 : 2));
  }
  rows.erase(rows.begin() + 8);  // 2028 missing: the conference run restarts
  HistorySeason a = row(2, 2030, Finish::None);
  // 30-2 and 15-1 are the same winning percentage, 0.9375, so only the number of wins can separate
  // them.
  a.w = 30; a.l = 2;
  HistorySeason b = row(3, 2030, Finish::None);
  b.w = 15; b.l = 1;
  b.prestige_before = 40; b.prestige_after = 46;
  rows.push_back(a);
  rows.push_back(b);
  auto items = history_headlines(group_seasons_by_program(rows), 2030);
  EXPECT_TRUE(items_of<ConferenceRun>(items).empty());  // 2029-2030 only
  EXPECT_TRUE(items_of<StreakOver>(items).empty());  // the missing year cuts program 1's streak to 1
  for (int y = 2022; y <= 2029; ++y) rows.push_back(row(5, y, Finish::SweetSixteen));
  // A Conference finish is not a tournament place, so it ends the eight appearances of 2022 to
  // 2029.
  rows.push_back(row(5, 2030, Finish::Conference));
  auto streak = items_of<StreakOver>(history_headlines(group_seasons_by_program(rows), 2030));
  ASSERT_EQ(streak.size(), 1u);
  EXPECT_EQ(streak[0].program, 5);
  EXPECT_EQ(streak[0].streak, 8u);
  // These items were computed before program 5 was added, so its rows play no part here.
  auto best = items_of<BestRecord>(items);
  ASSERT_EQ(best.size(), 1u);
  EXPECT_EQ(best[0].program, 2);  // 30-2 beats 15-1 on wins
  auto rise = items_of<OnTheRise>(items);
  ASSERT_EQ(rise.size(), 1u);
  EXPECT_EQ(rise[0].program, 3);
}

TEST(Headlines, RecordProgression) {
  // The first three seasons only set the mark to beat, so the 12 of 2021 is not a step. Equalling
  // a record changes nothing: 2022 does not take it from 2021, nor 2025 from 2024.
  auto steps = record_progression({{2020, 10}, {2021, 12}, {2022, 12}, {2023, 11}, {2024, 13}, {2025, 13}, {2026, 14}});
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[0], (RecordStep{13, 2024, 2021, 12}));
  EXPECT_EQ(steps[1], (RecordStep{14, 2026, 2024, 13}));
  EXPECT_TRUE(record_progression({{2020, 1}, {2021, 2}, {2022, 3}}).empty());
  // Unsorted input is sorted by year first.
  auto s2 = record_progression({{2024, 20}, {2020, 10}, {2021, 5}, {2022, 8}});
  ASSERT_EQ(s2.size(), 1u);
  // In the order given, 2024 would come first and nothing after it would beat 20, so the single
  // step shows that the sort took place.
  EXPECT_EQ(s2[0].previous_year, 2020);
}

}  // namespace
}  // namespace quill

namespace quill {
namespace {

using namespace headline;

// Droughts are cut to three before programs already back on the big stage are dropped, so a
// dropped one is not replaced by the fourth.
TEST(Headlines, DroughtsCutToThreeBeforeTheBigStageIsRemoved) {
  std::vector<HistorySeason> rows;
  // Program 1: first final four ever, a 20-year drought (H = 20): both stories, listed once.
  // Programs 2, 3 and 4: tournament again after 15, 12 and 11 seasons.
  rows.push_back(row(1, 2030, Finish::FinalFour));
  // This row also makes 2010 the first season of the whole history, which sets H to 20.
  rows.push_back(row(1, 2010, Finish::None));
  rows.push_back(row(2, 2030, Finish::FirstRound));
  rows.push_back(row(2, 2014, Finish::FirstRound));
  rows.push_back(row(3, 2030, Finish::FirstFour));
  rows.push_back(row(3, 2017, Finish::SecondRound));
  rows.push_back(row(4, 2030, Finish::SweetSixteen));
  rows.push_back(row(4, 2018, Finish::Champion));
  const auto items = history_headlines(group_seasons_by_program(rows), 2030);
  const auto stage = items_of<BackOnTheBigStage>(items);
  ASSERT_EQ(stage.size(), 1u);
  EXPECT_EQ(stage[0].program, 1);
  EXPECT_EQ(stage[0].gap, 20);
  const auto droughts = items_of<DroughtOver>(items);
  // By length the droughts are 20, 15, 12 and 11. The cut keeps the first three, and removing
  // program 1 then leaves two.
  ASSERT_EQ(droughts.size(), 2u);
  EXPECT_EQ(droughts[0].program, 2);
  EXPECT_EQ(droughts[0].gap, 15);
  EXPECT_EQ(droughts[1].program, 3);
  EXPECT_EQ(droughts[1].gap, 12);
}

TEST(Headlines, GapsAgainstTheHistoryLength) {
  struct Case {
    std::int32_t previous;  // year of the previous final four; 0 for none
    std::int32_t first_year;
    bool story;
    std::int32_t gap;
  } cases[] = {
      {2021, 2000, true, 8},   // Y - 9: gap 8
      {2022, 2000, false, 7},  // Y - 8: gap 7
      {0, 2021, true, 9},      // tenth season of the league, first final four: H = 9
      {0, 2023, false, 7},     // H = 7
  };
  for (const auto& c : cases) {
    // Program 2 is there only to set the first season of the league, from which H is counted when
    // program 1 has no earlier final four.
    std::vector<HistorySeason> rows = {row(1, 2030, Finish::FinalFour), row(2, c.first_year, Finish::None)};
    // A place in the Finals also counts as having reached the final four.
    if (c.previous) rows.push_back(row(1, c.previous, Finish::Finals));
    const auto stage = items_of<BackOnTheBigStage>(history_headlines(group_seasons_by_program(rows), 2030));
    ASSERT_EQ(stage.size(), c.story ? 1u : 0u) << c.previous << " " << c.first_year;
    if (c.story) {
      EXPECT_EQ(stage[0].gap, c.gap);
    }
  }
}

}  // namespace
}  // namespace quill
