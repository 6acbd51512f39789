#include "engine/league/week_notes.hpp"

#include <gtest/gtest.h>

namespace quill {
namespace {

// Two conferences: A (1) with Ant, Bee and Cat; B (2) with Dog and Eel. School order is id order.
const std::vector<NoteProgram> kPrograms = {
    {1, "Ant", 1}, {2, "Bee", 1}, {3, "Cat", 1}, {4, "Dog", 2}, {5, "Eel", 2}};
const std::map<std::int64_t, std::string> kAbbrevs = {{1, "AC"}};  // conference 2 has none

NoteGame win(std::int32_t day, std::int64_t winner, std::int64_t loser, bool conference = true) {
  return {day, winner, loser, 70, 60, conference};
}

std::vector<std::string> titles(const std::vector<WeekNote>& notes) {
  std::vector<std::string> out;
  for (const WeekNote& n : notes) out.push_back(n.label + ": " + n.title);
  return out;
}

TEST(WeekNotes, FirstPlaceChangesOnlyWhereThereWasALeader) {
  // Week 1: Ant beats Bee (Ant leads A); Dog and Eel play no conference game.
  // Week 2: Bee beats Cat twice and Cat beats Ant: Bee at 2-1 passes Ant at 1-1.
  // Dog beats Eel in week 2: conference B had no leader before, so no note.
  const std::vector<NoteGame> games = {win(1, 1, 2), win(2, 4, 5, false), win(8, 2, 3), win(9, 2, 3),
                                       win(10, 3, 1), win(11, 4, 5)};
  EXPECT_EQ(titles(week_notes(kPrograms, kAbbrevs, games, 1)), std::vector<std::string>{});
  EXPECT_EQ(titles(week_notes(kPrograms, kAbbrevs, games, 2)),
            std::vector<std::string>{"Conference race: Bee takes first in the AC"});
  // An earlier week only sees the games up to its end.
  const std::vector<NoteGame> early(games.begin(), games.begin() + 2);
  EXPECT_EQ(week_notes(kPrograms, kAbbrevs, early, 2), std::vector<WeekNote>{});
}

TEST(WeekNotes, LevelProgramsKeepTheSchoolFirstInByteOrder) {
  // Ant and Bee both 1-0 in conference and overall after week 1: Ant leads. In week 2 both win
  // again and stay level, so first place does not change hands; Ant losing outside the conference
  // hands it to Bee on the overall record.
  const std::vector<NoteGame> level = {win(1, 1, 3), win(2, 2, 3), win(8, 1, 3), win(9, 2, 3)};
  EXPECT_EQ(week_notes(kPrograms, kAbbrevs, level, 2), std::vector<WeekNote>{});
  const std::vector<NoteGame> overall = {win(1, 1, 3), win(2, 2, 3), win(8, 4, 1, false)};
  EXPECT_EQ(titles(week_notes(kPrograms, kAbbrevs, overall, 2)),
            std::vector<std::string>{"Conference race: Bee takes first in the AC"});
}

TEST(WeekNotes, MissingAbbreviationReadsConference) {
  const std::vector<NoteGame> games = {win(1, 4, 5), win(8, 5, 4), win(9, 5, 4)};
  EXPECT_EQ(titles(week_notes(kPrograms, kAbbrevs, games, 2)),
            std::vector<std::string>{"Conference race: Eel takes first in the conference"});
}

TEST(WeekNotes, LongestGrowingStreaksAtMostThree) {
  // Streaks of 12 (Ant), 9 (Cat, Bee), 8 (Dog), 7 (Eel, whose 7th win came the week before).
  std::vector<NoteGame> games;
  const auto streak = [&](std::int64_t id, int n, std::int32_t last_day) {
    for (int i = 0; i < n; ++i) games.push_back({last_day, id, 99, 80, 50, false});
  };
  streak(5, 7, 6);
  streak(1, 12, 14);
  streak(3, 9, 14);
  streak(2, 9, 14);
  streak(4, 8, 14);
  std::stable_sort(games.begin(), games.end(), [](const NoteGame& a, const NoteGame& b) { return a.day < b.day; });
  EXPECT_EQ(titles(week_notes(kPrograms, kAbbrevs, games, 3)),
            (std::vector<std::string>{"Winning streak: Ant has won 12 straight", "Winning streak: Bee has won 9 straight",
                                      "Winning streak: Cat has won 9 straight"}));
  // A loss ends a run; Eel's run of 7 stopped growing before week 3, so it is never news there.
  games.push_back({15, 99, 1, 80, 50, false});
  const auto notes = week_notes(kPrograms, kAbbrevs, games, 3);
  ASSERT_EQ(notes.size(), 3u);
  EXPECT_EQ(notes[0].title, "Bee has won 9 straight");
  EXPECT_EQ(notes[2].title, "Dog has won 8 straight");
}

TEST(WeekNotes, WeeksOutsideTheSeasonHaveNoNotes) {
  const std::vector<NoteGame> games = {win(1, 1, 2), win(8, 2, 1), win(9, 2, 1)};
  for (std::int32_t week : {0, -3, 16}) EXPECT_EQ(week_notes(kPrograms, kAbbrevs, games, week).size(), 0u) << week;
}

}  // namespace
}  // namespace quill
